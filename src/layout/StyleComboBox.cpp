/*
 * Gives every style list one drawing routine for both places an item appears. The delegate routes
 * each popup row to PaintItem. paintEvent draws the closed list's frame without text, then
 * PaintItem for the current entry inside the edit field. Size hints add the text column so the
 * label keeps its room.
 */
#include "layout/StyleComboBox.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Hands the drawing of the popup's items to the list.
class CStyleItemDelegate : public QAbstractItemDelegate
{
public:
    // The list is the delegate's QObject parent, so the delegate lives as long as the list.
    explicit CStyleItemDelegate(CStyleComboBox& list) : QAbstractItemDelegate(&list), m_List(list)
    {
    }

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (!index.isValid())
            return;
        // Save and restore keep the pen, brush and font set by PaintItem from reaching the view's
        // next row.
        pPainter->save();
        m_List.PaintItem(*pPainter, option.rect, index.row(),
                         option.state.testFlag(QStyle::State_Selected));
        pPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The width is the text column plus the label's width and a 4 px margin; every row is
        // kItemHeight high.
        return QSize(CStyleComboBox::kTextLeft + option.fontMetrics.horizontalAdvance(text) + 4,
                     CStyleComboBox::kItemHeight);
    }

private:
    CStyleComboBox& m_List;
};

} // namespace

CStyleComboBox::CStyleComboBox(QWidget* pParent) : QComboBox(pParent)
{
    setItemDelegate(new CStyleItemDelegate(*this));
}

QSize CStyleComboBox::sizeHint() const
{
    return QComboBox::sizeHint() + QSize(kTextLeft, 0);
}

QSize CStyleComboBox::minimumSizeHint() const
{
    return QComboBox::minimumSizeHint() + QSize(kTextLeft, 0);
}

void CStyleComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With text and icon cleared, the style draws only the frame and arrow, leaving the field
    // empty for PaintItem.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Centres a kItemHeight strip in the field: a 22 px field puts it 3 px below the top.
    const QRect item(field.left(), field.top() + (field.height() - kItemHeight) / 2, field.width(),
                     kItemHeight);
    painter.setClipRect(field);
    // The closed field shows the selection frame only while the list has keyboard focus.
    PaintItem(painter, item, currentIndex(), hasFocus());
}

void CStyleComboBox::PaintItemFrame(QPainter& painter, const QRect& rect, bool bSelected) const
{
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setPen(palette().color(bSelected ? QPalette::Highlight : QPalette::Base));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the outline inside rect. When the item is not selected, the
    // outline is drawn in the background colour and cannot be seen.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void CStyleComboBox::PaintItemText(QPainter& painter, const QRect& rect, const QString& text) const
{
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    painter.drawText(QRect(rect.left() + kTextLeft, rect.top() + 1, rect.width() - kTextLeft,
                           rect.height() - 1),
                     Qt::AlignLeft | Qt::AlignTop, text);
}
