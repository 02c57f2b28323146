/*
 * Lists the curve colour table as self-drawn items, each keeping its table index as item data. The
 * chosen index maps back to a 0x00BBGGRR value. Every change of choice repaints the partner
 * thickness list, so its line samples follow the colour.
 */
#include "layout/ColorComboBox.h"

#include "layout/CurveStyles.h"
#include "layout/ThicknessComboBox.h"

#include <QAbstractItemView>
#include <QPainter>

CColorComboBox::CColorComboBox(QWidget* pParent) : CStyleComboBox(pParent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &CColorComboBox::OnSelectionChanged);
}

void CColorComboBox::Init(CThicknessComboBox* pPartner)
{
    m_pPartner = pPartner;
    // The names are kept so PaintItem can label an entry by its table index.
    m_ColorNames = CurveColorNames();
    clear();
    for (int i = 0; i < kCurveColorCount; ++i)
        addItem(m_ColorNames[i], i);
}

void CColorComboBox::SelectColor(std::uint32_t nColor)
{
    setCurrentIndex(CurveColorIndex(nColor));
}

std::uint32_t CColorComboBox::GetColor() const
{
    // With nothing selected (index -1), the first table entry is returned.
    return kCurveColors[currentIndex() < 0 ? 0 : currentData().toInt()];
}

void CColorComboBox::PaintItem(QPainter& painter, const QRect& rect, int nIndex,
                               bool bSelected) const
{
    if (nIndex < 0 || nIndex >= count())
        return;
    const int nEntry = itemData(nIndex).toInt();
    PaintItemFrame(painter, rect, bSelected);
    // A 14x14 swatch, 13 px in from the item's left edge, left of the text column.
    painter.fillRect(QRect(rect.left() + 13, rect.top() + 1, 14, 14),
                     ColorFromColorRef(kCurveColors[nEntry]));
    PaintItemText(painter, rect, m_ColorNames[nEntry]);
}

void CColorComboBox::OnSelectionChanged()
{
    if (!m_pPartner)
        return;
    m_pPartner->update();
    // The closed field and the open popup repaint separately, so both are asked.
    m_pPartner->view()->viewport()->update();
}
