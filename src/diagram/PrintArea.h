#pragma once
#include <QRect>

// Where a printed diagram goes on the paper: 12 mm from every paper edge, or the printer's own
// unprintable border where that is wider. `paper` and `printable` are in device pixels, the
// printable rectangle relative to the paper; the result is in device pixels relative to the
// printable area's top-left corner (where a printer's painter has its origin).
QRect ComputePrintArea(const QRect& paper, const QRect& printable, double dDpiX, double dDpiY);
