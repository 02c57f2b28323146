#include "diagram/PrintArea.h"

#include <algorithm>

// Turns the paper and printable rectangles into the diagram's printed rectangle by topping up each
// printer border to a 12 mm margin.
QRect ComputePrintArea(const QRect& paper, const QRect& printable, double dDpiX, double dDpiY)
{
    const int nOffsetLeft = printable.left() - paper.left();
    const int nOffsetTop = printable.top() - paper.top();
    const int nBorderRight = paper.width() - printable.width() - nOffsetLeft;
    const int nBorderBottom = paper.height() - printable.height() - nOffsetTop;
    // 12 mm in device units, truncated as a drawing context converts.
    const int mx = static_cast<int>(120 * dDpiX / 254.0);
    const int my = static_cast<int>(120 * dDpiY / 254.0);
    // Each side adds only what the printer border lacks of 12 mm; a 300-pixel border at 600 dpi
    // needs nothing, so 0.
    const int nLeft = std::max(mx - nOffsetLeft, 0);
    const int nTop = std::max(my - nOffsetTop, 0);
    const int nRight = std::max(mx - nBorderRight, 0);
    const int nBottom = std::max(my - nBorderBottom, 0);
    // The right and bottom corners of a QRect are inclusive, hence the minus one.
    return QRect(QPoint(nLeft, nTop),
                 QPoint(printable.width() - nRight - 1, printable.height() - nBottom - 1));
}
