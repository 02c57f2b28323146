#pragma once
#include <QComboBox>

// A drop-down list whose items draw themselves: the same drawing serves the items of the popup
// and the selection field of the closed list. Items are kItemHeight pixels high.
class CStyleComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kItemHeight = 16;
    static constexpr int kTextLeft = 42; // where an item's text starts

    explicit CStyleComboBox(QWidget* pParent = nullptr);

    // Draws item `nIndex` into `rect` (kItemHeight high); `bSelected` frames it.
    virtual void PaintItem(QPainter& painter, const QRect& rect, int nIndex,
                           bool bSelected) const = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

    // The start of every item: the background, and the frame in the highlight colour when the
    // item is selected.
    void PaintItemFrame(QPainter& painter, const QRect& rect, bool bSelected) const;
    // An item's text, left-aligned at the text column.
    void PaintItemText(QPainter& painter, const QRect& rect, const QString& text) const;
};
