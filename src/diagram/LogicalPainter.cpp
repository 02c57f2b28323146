/*
 * Maps the diagram's logical units (0.1 mm, y growing upward) onto a QPainter's device pixels and
 * draws there. The two scale factors, in device pixels per logical unit, are fixed at construction
 * from the device's dpi. Every drawing call converts its corners through ToDevice, and pen widths,
 * font heights and text extents use the same factors, so callers can work in millimetres
 * throughout. MoveTo and LineTo share the current device point. Vertical strokes are written
 * straight into image memory when the painter targets a plain opaque 32-bit image, and are stroked
 * as lines everywhere else.
 */
#include "diagram/LogicalPainter.h"

#include "document/Truncation.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {
// An inch is 25.4 mm, so 254 logical units; at 96 dpi one logical unit is 96 / 254 ≈ 0.378 pixels.
constexpr double kLogicalUnitsPerInch = 254.0; // 0.1 mm
}

// Both scales are device pixels per logical unit, for example 600 / 254 ≈ 2.36 for a 600 dpi
// printer.
CLogicalPainter::CLogicalPainter(QPainter& painter, double dDpiX, double dDpiY, QPointF origin)
    : m_Painter(painter), m_dScaleX(dDpiX / kLogicalUnitsPerInch),
      m_dScaleY(dDpiY / kLogicalUnitsPerInch), m_Origin(origin)
{
}

CLogicalPainter::CLogicalPainter(QPainter& painter, const QPaintDevice& device)
    : CLogicalPainter(painter, device.logicalDpiX(), device.logicalDpiY())
{
}

int CLogicalPainter::LogicalUnits(double dDevice, double dDpi)
{
    // Inverse of DeviceUnits: 100 pixels at 96 dpi is 100 / 0.378 = 264.58 logical units,
    // truncated to 264.
    return TruncToInt32(dDevice / (dDpi / kLogicalUnitsPerInch));
}

double CLogicalPainter::DeviceUnits(double dLogical, double dDpi)
{
    return dLogical * (dDpi / kLogicalUnitsPerInch);
}

void CLogicalPainter::ToLogical(QPointF device, int& x, int& y) const
{
    // The minus sign undoes the flip in DeviceY, so a device point below the origin gets a
    // negative logical y.
    x = TruncToInt32((device.x() - m_Origin.x()) / m_dScaleX);
    y = TruncToInt32(-(device.y() - m_Origin.y()) / m_dScaleY);
}

int CLogicalPainter::LogicalWidth(double dDeviceWidth) const
{
    return TruncToInt32(dDeviceWidth / m_dScaleX);
}

void CLogicalPainter::SetPen(const QColor& color, int nWidth)
{
    QPen pen(color);
    // Pen widths use the x scale only.
    const double dWidth = nWidth * m_dScaleX;
    // A 2-unit pen at 96 dpi is 0.76 pixels and becomes the cosmetic pen; at 600 dpi it is 4.7
    // pixels, drawn with round caps and joins.
    if (dWidth <= 1.0) {
        pen.setWidth(0); // one device pixel: the cosmetic pen, drawn without a stroker
    } else {
        pen.setWidthF(dWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    m_Painter.setPen(pen);
}

void CLogicalPainter::SetBrush(const QColor& color)
{
    m_Painter.setBrush(color);
}

void CLogicalPainter::SetFont(const QString& strFamily, int nHeight)
{
    // The height is the whole character cell (ascent plus descent), as the drawing contexts
    // of the original platform measure it; Qt sizes fonts by their em, so scale once.
    QFont font(strFamily);
    // Measuring at a 100-pixel em gives the ratio of cell height to em; if the cell measures 115
    // pixels the ratio is 1.15, and a height of 40 at 96 dpi (15.1 pixels) becomes pixel size 13.
    font.setPixelSize(100);
    const double dCellPerPixel = QFontMetricsF(font).height() / 100.0;
    // The lower bound of 1 keeps a tiny height from producing a zero pixel size.
    font.setPixelSize(std::max(1, qRound(nHeight * m_dScaleY / dCellPerPixel)));
    m_Painter.setFont(font);
}

void CLogicalPainter::MoveTo(int x, int y)
{
    // Only stores the point and draws nothing, so a polyline is one MoveTo followed by a LineTo
    // for each further point.
    m_Current = ToDevice(x, y);
}

void CLogicalPainter::LineTo(int x, int y)
{
    const QPointF to = ToDevice(x, y);
    m_Painter.drawLine(m_Current, to);
    m_Current = to;
}

void CLogicalPainter::Rectangle(int nLeft, int nTop, int nRight, int nBottom)
{
    // Logical top has the smaller device y; normalized() makes the rectangle valid whichever
    // corner order the caller passes.
    m_Painter.drawRect(QRectF(ToDevice(nLeft, nTop), ToDevice(nRight, nBottom)).normalized());
}

void CLogicalPainter::Ellipse(int nLeft, int nTop, int nRight, int nBottom)
{
    m_Painter.drawEllipse(QRectF(ToDevice(nLeft, nTop), ToDevice(nRight, nBottom)).normalized());
}

void CLogicalPainter::FillRect(const SLogicalRect& rect, const QColor& color)
{
    m_Painter.fillRect(QRectF(ToDevice(rect.left, rect.top), ToDevice(rect.right, rect.bottom))
                           .normalized(),
                       color);
}

void CLogicalPainter::TextExtent(const QString& strText, int& cx, int& cy) const
{
    // Measured against the painter's own device so extents match what a high-resolution printer
    // actually draws.
    const QFontMetricsF metrics(m_Painter.font(), m_Painter.device());
    cx = qRound(metrics.horizontalAdvance(strText) / m_dScaleX);
    cy = qRound(metrics.height() / m_dScaleY);
}

void CLogicalPainter::TextOut(int x, int y, const QString& strText, EAlign eAlign)
{
    const QFontMetricsF metrics(m_Painter.font(), m_Painter.device());
    QPointF at = ToDevice(x, y);
    // Center and right alignment shift the start left by half or all of the text's advance.
    if (eAlign == kCenter)
        at.rx() -= metrics.horizontalAdvance(strText) / 2;
    else if (eAlign == kRight)
        at.rx() -= metrics.horizontalAdvance(strText);
    // drawText places a baseline; adding the ascent puts the top of the character cell at y.
    at.ry() += metrics.ascent();
    // The text colour is applied as a temporary pen, and the old pen is restored so the next line
    // drawn keeps its colour and width.
    const QPen previous = m_Painter.pen();
    m_Painter.setPen(m_TextColor);
    m_Painter.drawText(at, strText);
    m_Painter.setPen(previous);
}

void CLogicalPainter::DrawVerticalStrokes(const std::vector<QLine>& strokes, const QColor& color)
{
    QPaintDevice* pDevice = m_Painter.device();
    // Only a QImage can be written directly, and the devType check is what makes the static_cast
    // valid.
    auto* pImage = pDevice && pDevice->devType() == QInternal::Image ? static_cast<QImage*>(pDevice)
                                                                      : nullptr;
    // RGB32 holds one QRgb per pixel; a ratio of 1 and an identity transform make stroke
    // coordinates equal image pixels; SourceOver with an opaque colour means overwriting gives the
    // same result as blending.
    const bool bDirect = pImage && pImage->format() == QImage::Format_RGB32
                         && pImage->devicePixelRatio() == 1.0
                         && m_Painter.worldTransform().isIdentity()
                         && m_Painter.compositionMode() == QPainter::CompositionMode_SourceOver
                         && color.alpha() == 255;
    if (!bDirect) {
        // The fallback strokes with the painter's current pen, not with `color`.
        for (const QLine& stroke : strokes)
            m_Painter.drawLine(stroke);
        return;
    }
    QRect area = pImage->rect();
    // Direct writes must respect the painter's clip; toAlignedRect rounds the clip outward to
    // whole pixels.
    if (m_Painter.hasClipping())
        area &= m_Painter.clipBoundingRect().toAlignedRect();
    const QRgb nPixel = color.rgb();
    // The non-const bits() may copy shared image data, so it is called once before the loop.
    uchar* pBits = pImage->bits(); // detaches once, not per pixel
    const qsizetype nStride = pImage->bytesPerLine();
    // Strokes of neighbouring columns are written a block of columns at a time, row by row, so
    // that the pixels written one after the other share cache lines.
    constexpr int kBlockColumns = 16;
    struct SSpan {
        int x, nTop, nBottom;
    };
    std::vector<SSpan> block;
    // Writes a block row by row across the union of its spans' rows; in each row a column is set
    // only where its span covers that row.
    auto writeBlock = [&] {
        if (block.empty())
            return;
        int nTop = block.front().nTop, nBottom = block.front().nBottom;
        for (const SSpan& span : block) {
            nTop = std::min(nTop, span.nTop);
            nBottom = std::max(nBottom, span.nBottom);
        }
        for (int y = nTop; y <= nBottom; ++y) {
            auto* pRow = reinterpret_cast<QRgb*>(pBits + y * nStride);
            for (const SSpan& span : block)
                if (span.nTop <= y && y <= span.nBottom)
                    pRow[span.x] = nPixel;
        }
        block.clear();
    };
    for (const QLine& stroke : strokes) {
        const int x = stroke.x1();
        // A stroke outside the area horizontally is dropped, and its rows are clamped to the area;
        // a stroke left empty by clamping is skipped.
        if (x < area.left() || x > area.right())
            continue;
        const int nTop = std::max(std::min(stroke.y1(), stroke.y2()), area.top());
        const int nBottom = std::min(std::max(stroke.y1(), stroke.y2()), area.bottom());
        if (nTop > nBottom)
            continue;
        // A block is anchored at its first stroke's x: with the anchor at 100, x = 100..115 joins
        // it, while x = 116 or x = 99 flushes it and starts a new block.
        if (!block.empty() && (x < block.front().x || x >= block.front().x + kBlockColumns))
            writeBlock();
        block.push_back({x, nTop, nBottom});
    }
    // Flushes the strokes still pending after the loop.
    writeBlock();
}

void CLogicalPainter::SetClipRect(const SLogicalRect& rect)
{
    // The clip is set in device coordinates and replaces any earlier clip.
    m_Painter.setClipRect(
        QRectF(ToDevice(rect.left, rect.top), ToDevice(rect.right, rect.bottom)).normalized());
}

void CLogicalPainter::ClearClip()
{
    m_Painter.setClipping(false);
}
