#pragma once
#include "diagram/ColumnDecimator.h"
#include "diagram/CurveLayout.h"
#include "diagram/LogicalRect.h"
#include "document/CurveData.h"
#include "document/Truncation.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CLogicalPainter;

// The page a diagram is drawn on: the client area on screen or the drawing rectangle on paper.
struct SDiagramPage {
    int nWidth = 0;  // logical units
    int nHeight = 0; // logical units, negative
    bool bPrinting = false;
    QString strHeader; // the header line on paper; empty for none
};

// Draws one curve diagram onto any painter (window, image, printer, PDF): background, product
// line, axes with their titles, the four curves, markers with their label boxes and, on paper,
// the header line. It owns geometry only; the caller holds the sample lock and has brought the
// axes up to date (CCurveData::RefreshAxes) before drawing.
class CDiagramRenderer
{
public:
    static constexpr const char* kFontFamily = "Arial";
    static constexpr int kFontHeight = 40;
    static const QColor kPlotBackground; // screen only
    static const QColor kWindowBackground; // around the plot, screen only
    static const QColor kAxisColor;

    CDiagramRenderer(CLogicalPainter& painter, CCurveData& data, const SCurveLayout& layout,
                     const SDiagramPage& page);

    // The plot area of a page `nWidth` x `nHeight`: 12 mm margins at the sides (26 mm beside an
    // extra axis), 7 mm at the bottom and 7 mm (9 mm with an extra axis) at the top.
    static SLogicalRect GetPlotRect(const CCurveData& data, int nWidth, int nHeight);
    SLogicalRect GetPlotRect() const;

    // A full drawing, in order: background, axes, header line, curves from the first sample.
    void Draw();
    void DrawBackground(const SLogicalRect& r);
    void DrawAxes(const SLogicalRect& r);
    void DrawPrintHeader(const SLogicalRect& r);
    // The curves from sample `nStart` on (joined to it), then the markers after it (a full
    // drawing passes 0 and gets every marker).
    void DrawCurves(const SLogicalRect& r, std::size_t nStart);

    // Where a sample lies in the plot `r`: x from its time (ms) on the scaled time axis, y from
    // a value on a scaled value axis.
    static int PositionX(const SLogicalRect& r, const CAxis& time, std::int32_t nTime)
    {
        return r.left + TruncToInt32(nTime * time.m_dScale * 0.001 + time.m_nOffset);
    }
    static int PositionY(const SLogicalRect& r, const CAxis& axis, double dValue)
    {
        return r.bottom + TruncToInt32(dValue * axis.m_dScale + axis.m_nOffset);
    }

    // The three lines of a marker's label box.
    static std::array<QString, 3> MarkerLabelTexts(const CEcuPacket& sample);
    // "File: <title>, <last write time>" for a saved file; empty when the file cannot be read.
    static QString PrintHeaderText(const QString& strPath, const QString& strTitle);

private:
    void DrawValueAxis(const SLogicalRect& r, int nSide, CAxis& axis, double dFactor, bool bFixed);
    void DrawTimeAxis(const SLogicalRect& r);
    // What DrawCurves draws: per curve the samples that matter per pixel column, and the
    // samples with markers.
    struct SReducedCurves {
        std::vector<SColumnSamples> columns[SCurveLayout::kCurveCount];
        std::vector<std::size_t> marked;
    };
    void ReduceCurves(const SLogicalRect& r, std::size_t nStart, SReducedCurves& reduced) const;
    const CAxis& CurveAxis(int nCurve) const;
    void DrawReducedCurve(const SLogicalRect& r, int nCurve,
                          const std::vector<SColumnSamples>& columns);
    void DrawMarkers(const SLogicalRect& r, const std::vector<std::size_t>& marked);
    void DrawLabelBox(const SLogicalRect& r, const CEcuPacket& sample);
    // The device pixel column of a sample time, and the first time after `nTime` that falls
    // into another column than `nColumn` (INT64_MAX when there is none).
    std::int64_t TimeColumn(const SLogicalRect& r, std::int32_t nTime) const;
    std::int64_t ColumnEndTime(const SLogicalRect& r, std::int32_t nTime, std::int64_t nColumn) const;
    // Where a sample lies: x from its time, y from a value on a value axis.
    int SampleX(const SLogicalRect& r, const CEcuPacket& sample) const
    {
        return PositionX(r, m_Data.m_TimeAxis, sample.m_nTime);
    }
    int SampleY(const SLogicalRect& r, const CAxis& axis, double dValue) const
    {
        return PositionY(r, axis, dValue);
    }

    CLogicalPainter& m_Painter;
    CCurveData& m_Data;
    const SCurveLayout& m_Layout;
    SDiagramPage m_Page;
};
