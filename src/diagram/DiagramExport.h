#pragma once
#include "diagram/CurveLayout.h"
#include "document/CurveData.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The diagram drawn the way the window shows it, into an image of `size` pixels at the screen's
// usual 96 dots per inch. Brings the axes up to date first; the caller holds the sample lock.
QImage RenderDiagramImage(CCurveData& data, const SCurveLayout& layout, QSize size);

// Draws the printed page: the drawing rectangle of ComputePrintArea, no plot fill, the header
// line when `strHeader` is not empty. `painter`'s origin is the printable area's top-left
// corner; `paper` and `printable` are in its device pixels.
void RenderDiagramPage(QPainter& painter, const QRect& paper, const QRect& printable,
                       double dDpiX, double dDpiY, CCurveData& data, const SCurveLayout& layout,
                       const QString& strHeader);

// The printed page as a one-page landscape A4 PDF file.
bool WriteDiagramPdf(const QString& strPath, CCurveData& data, const SCurveLayout& layout,
                     const QString& strHeader, QString& strError);
