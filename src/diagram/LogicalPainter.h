#pragma once
#include "diagram/LogicalRect.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QLine>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;

// Draws on a QPainter in the diagram's logical units: 0.1 mm, origin at a chosen device point,
// x growing to the right and y upward (visible things have y <= 0); text stays upright. Keeps a
// current position, pen, brush and text colour like a drawing context, so the renderer reads
// in the units its geometry is written in.
class CLogicalPainter
{
public:
    enum EAlign { kLeft = 0x1, kCenter = 0x2, kRight = 0x4 }; // text is always top-aligned

    // `dDpiX`/`dDpiY`: device pixels per inch of the painter's device; `origin`: the device
    // point of logical (0, 0).
    CLogicalPainter(QPainter& painter, double dDpiX, double dDpiY, QPointF origin = {});
    // For a whole paint device, origin at its top-left corner.
    CLogicalPainter(QPainter& painter, const QPaintDevice& device);

    // A length of `dDevice` pixels at `dDpi` in logical units, truncated.
    static int LogicalUnits(double dDevice, double dDpi);
    // A length of `dLogical` logical units in device pixels at `dDpi`.
    static double DeviceUnits(double dLogical, double dDpi);

    double DeviceX(double x) const { return m_Origin.x() + x * m_dScaleX; }
    double DeviceY(double y) const { return m_Origin.y() - y * m_dScaleY; }
    QPointF ToDevice(double x, double y) const { return {DeviceX(x), DeviceY(y)}; }
    // Device units per logical unit.
    double ScaleX() const { return m_dScaleX; }
    double ScaleY() const { return m_dScaleY; }
    // Logical point of a device point (truncated toward zero, as a drawing context converts).
    void ToLogical(QPointF device, int& x, int& y) const;
    // A device size in logical units.
    int LogicalWidth(double dDeviceWidth) const;

    QPainter& Painter() { return m_Painter; }

    // A solid pen `nWidth` logical units wide (never thinner than one device pixel).
    void SetPen(const QColor& color, int nWidth);
    void SetBrush(const QColor& color);
    void SetTextColor(const QColor& color) { m_TextColor = color; }
    void SetFont(const QString& strFamily, int nHeight);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Outline with the pen, filled with the brush, like a drawing context's rectangle.
    void Rectangle(int nLeft, int nTop, int nRight, int nBottom);
    void Ellipse(int nLeft, int nTop, int nRight, int nBottom);
    void FillRect(const SLogicalRect& rect, const QColor& color);

    // Width and height of `strText` in logical units with the current font.
    void TextExtent(const QString& strText, int& cx, int& cy) const;
    // Draws `strText` with its top at y and x at its left edge, centre or right edge.
    void TextOut(int x, int y, const QString& strText, EAlign eAlign = kLeft);

    // One-pixel vertical strokes (device x, rows y1 to y2 inclusive) in a solid colour. On a
    // plain image without transform they are written straight into its pixels, a hundred times
    // faster than stroking; elsewhere they are drawn as lines with the current pen.
    void DrawVerticalStrokes(const std::vector<QLine>& strokes, const QColor& color);

    void SetClipRect(const SLogicalRect& rect);
    void ClearClip();

private:
    QPainter& m_Painter;
    double m_dScaleX;
    double m_dScaleY;
    QPointF m_Origin;
    QPointF m_Current;
    QColor m_TextColor = Qt::black;
};
