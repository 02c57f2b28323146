/*
 * Lists the pen thickness table as self-drawn items. Each line sample takes the partner colour
 * list's current colour, and the row number doubles as the table index.
 */
#include "layout/ThicknessComboBox.h"

#include "layout/ColorComboBox.h"
#include "layout/CurveStyles.h"

#include <QPaintDevice>
#include <QPainter>

CThicknessComboBox::CThicknessComboBox(QWidget* pParent) : CStyleComboBox(pParent)
{
}

void CThicknessComboBox::Init(CColorComboBox* pPartner)
{
    m_pPartner = pPartner;
    clear();
    for (const SPenThickness& thickness : kPenThicknesses) {
        const QString label = QString::fromLatin1(thickness.pLabel);
        // The label is both the item text and its data; PaintItem draws it from the data.
        addItem(label, label);
    }
}

void CThicknessComboBox::SelectThickness(float fPoints)
{
    setCurrentIndex(PenThicknessIndex(fPoints));
}

float CThicknessComboBox::GetThickness() const
{
    // Items were added in table order, so the row is the table index; with nothing selected, the
    // first entry is used.
    return kPenThicknesses[currentIndex() < 0 ? 0 : currentIndex()].fPoints;
}

void CThicknessComboBox::PaintItem(QPainter& painter, const QRect& rect, int nIndex,
                                   bool bSelected) const
{
    if (nIndex < 0 || nIndex >= count())
        return;
    PaintItemFrame(painter, rect, bSelected);
    const int nWidth =
        PenThicknessPixels(kPenThicknesses[nIndex].fPoints, painter.device()->logicalDpiY());
    // A 30 px wide sample centred on top + 7: a 4 px line covers top + 5 to top + 8.
    painter.fillRect(QRect(rect.left() + 5, rect.top() + 7 - nWidth / 2, 30, nWidth),
                     SampleColor());
    PaintItemText(painter, rect, itemData(nIndex).toString());
}

QColor CThicknessComboBox::SampleColor() const
{
    if (!m_pPartner)
        return Qt::black;
    return ColorFromColorRef(m_pPartner->GetColor());
}
