/*
 * Draws the diagram in logical units of 0.1 mm through CLogicalPainter: plot background, axes,
 * print header, then curves and markers. Draw's order matters, because drawing the axes writes
 * each CAxis's scale and offset, which TimeColumn reads for the curves. Curves are reduced per
 * device pixel column. ReduceCurves walks the samples in runs that share a column, found with
 * TimeColumn and ColumnEndTime, and feeds each curve's extremes to a CColumnDecimator.
 * DrawReducedCurve then draws a polyline through each column's entry and exit samples plus one
 * vertical stroke between its extremes. Markers and their label boxes go last, over the curves.
 */
#include "diagram/DiagramRenderer.h"

#include "diagram/AxisScale.h"
#include "diagram/ColumnDecimator.h"
#include "diagram/LogicalPainter.h"
#include "document/Truncation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstring>
#include <vector>

const QColor CDiagramRenderer::kPlotBackground(224, 224, 224);
const QColor CDiagramRenderer::kWindowBackground(192, 192, 192);
const QColor CDiagramRenderer::kAxisColor(255, 0, 0);

namespace {

// Layout constants, logical units (0.1 mm).
constexpr int kSideMargin = 120;
constexpr int kExtraAxisWidth = 140;
constexpr int kTopMargin = 70;
constexpr int kTopMarginWithExtraAxis = 90;
constexpr int kBottomMargin = 70;
constexpr int kAxisPenWidth = 2;
constexpr int kValueLabelGap = 25;
constexpr int kMarkerRadius = 10;
constexpr int kLabelPaddingX = 7;
constexpr int kLabelPaddingY = 5;
constexpr int kLabelPositionUnits = 10000;

constexpr const char* kProductLine = "Norvex Ruvara 2.5";

double CurveValue(const CEcuPacket& s, int nCurve)
{
    switch (nCurve) {
    case SCurveLayout::kEgt: return s.m_nEgt;
    case SCurveLayout::kRpm: return s.m_nRpm;
    case SCurveLayout::kThrottle: return s.GetThrottlePercent();
    default: return s.GetVoltage();
    }
}

} // namespace

CDiagramRenderer::CDiagramRenderer(CLogicalPainter& painter, CCurveData& data,
                                   const SCurveLayout& layout, const SDiagramPage& page)
    : m_Painter(painter), m_Data(data), m_Layout(layout), m_Page(page)
{
}

// The throttle axis takes 140 units on the left and the voltage axis 140 on the right: a width of
// 2800 with both shown gives left 260 and right 2540. The top margin grows from 70 to 90 when
// either is shown.
SLogicalRect CDiagramRenderer::GetPlotRect(const CCurveData& data, int nWidth, int nHeight)
{
    SLogicalRect r;
    r.left = kSideMargin + (data.m_bShowThrottle ? kExtraAxisWidth : 0);
    r.right = nWidth - kSideMargin - (data.m_bShowVoltage ? kExtraAxisWidth : 0);
    r.top = data.m_bShowThrottle || data.m_bShowVoltage ? -kTopMarginWithExtraAxis : -kTopMargin;
    r.bottom = nHeight + kBottomMargin;
    return r;
}

SLogicalRect CDiagramRenderer::GetPlotRect() const
{
    return GetPlotRect(m_Data, m_Page.nWidth, m_Page.nHeight);
}

void CDiagramRenderer::Draw()
{
    m_Painter.SetFont(QString::fromLatin1(kFontFamily), kFontHeight);
    m_Painter.SetTextColor(Qt::black);
    const SLogicalRect r = GetPlotRect();
    DrawBackground(r);
    DrawAxes(r);
    DrawPrintHeader(r);
    DrawCurves(r, 0);
}

void CDiagramRenderer::DrawBackground(const SLogicalRect& r)
{
    // Printed pages leave the plot unfilled; the product line is drawn either way.
    if (!m_Page.bPrinting)
        m_Painter.FillRect(r, kPlotBackground);
    m_Painter.TextOut(r.left + 20, r.top - 20, QString::fromLatin1(kProductLine));
}

void CDiagramRenderer::DrawAxes(const SLogicalRect& r)
{
    m_Painter.SetPen(kAxisColor, kAxisPenWidth);
    DrawTimeAxis(r);

    auto title = [this](int nCurve, int x, int y, const QString& strText,
                        CLogicalPainter::EAlign eAlign) {
        m_Painter.SetTextColor(m_Layout.Color(nCurve));
        m_Painter.TextOut(x, y, strText, eAlign);
        m_Painter.SetTextColor(Qt::black);
    };
    // Only the EGT and RPM axes follow the manual setting; throttle and voltage are always widened
    // to a 1-2-5 step. A dFactor of 0.001 shows RPM in thousands and divides the voltage axis's
    // raw values by 1000.
    DrawValueAxis(r, 0, m_Data.m_EgtAxis, 1.0, m_Data.m_bManualAxes != 0);
    title(SCurveLayout::kEgt, r.left - 115, 0, QStringLiteral("EGT [°C]"), CLogicalPainter::kLeft);
    DrawValueAxis(r, 1, m_Data.m_RpmAxis, 0.001, m_Data.m_bManualAxes != 0);
    title(SCurveLayout::kRpm, r.right + 115, 0, QStringLiteral("RPM [1000/min]"),
          CLogicalPainter::kRight);
    if (m_Data.m_bShowThrottle) {
        // The throttle axis is drawn 140 units left of the plot with the plot's own height, so it
        // gets the same interval count as the EGT axis.
        SLogicalRect wide = r;
        wide.left -= kExtraAxisWidth;
        DrawValueAxis(wide, 0, m_Data.m_ThrottleAxis, 1.0, false);
        title(SCurveLayout::kThrottle, r.left - 255, -35, QStringLiteral("Throttle [%]"),
              CLogicalPainter::kLeft);
    }
    if (m_Data.m_bShowVoltage) {
        SLogicalRect wide = r;
        wide.right += kExtraAxisWidth;
        DrawValueAxis(wide, 1, m_Data.m_VoltageAxis, 0.001, false);
        title(SCurveLayout::kVoltage, r.right + 255, -35, QStringLiteral("Ub/FP [V]"),
              CLogicalPainter::kRight);
    }
}

void CDiagramRenderer::DrawValueAxis(const SLogicalRect& r, int nSide, CAxis& axis,
                                     double dFactor, bool bFixed)
{
    const SValueAxisScale scale = ScaleValueAxis(r, axis, dFactor, bFixed);
    const int x = nSide == 1 ? r.right : r.left;
    const int nOutward = nSide == 1 ? 1 : -1;
    m_Painter.MoveTo(x, r.top);
    m_Painter.LineTo(x, r.bottom);
    for (const SAxisTick& tick : ValueAxisTicks(scale, r)) {
        if (!tick.strLabel.isEmpty()) {
            int cx = 0, cy = 0;
            m_Painter.TextExtent(tick.strLabel, cx, cy);
            // Left-side labels end kValueLabelGap short of the axis by subtracting their width;
            // right-side labels start that far past it.
            const int nTextX = nSide == 1 ? x + kValueLabelGap : x - cx - kValueLabelGap;
            m_Painter.TextOut(nTextX, tick.nPos + cy / 2, tick.strLabel);
        }
        m_Painter.MoveTo(x, tick.nPos);
        m_Painter.LineTo(x + nOutward * tick.nLength, tick.nPos);
    }
}

void CDiagramRenderer::DrawTimeAxis(const SLogicalRect& r)
{
    m_Painter.MoveTo(r.left, r.bottom);
    m_Painter.LineTo(r.right, r.bottom);
    const STimeAxisLayout layout = ScaleTimeAxis(r, m_Data.m_TimeAxis);
    for (const SAxisTick& tick : layout.ticks) {
        m_Painter.MoveTo(tick.nPos, r.bottom);
        m_Painter.LineTo(tick.nPos, r.bottom - tick.nLength);
        if (!tick.strLabel.isEmpty())
            m_Painter.TextOut(tick.nPos, r.bottom - 25, tick.strLabel, CLogicalPainter::kCenter);
    }
    // The unit sits at the page's right edge, not the plot's.
    m_Painter.TextOut(m_Page.nWidth - 2, r.bottom - 25, layout.strUnit, CLogicalPainter::kRight);
}

void CDiagramRenderer::DrawPrintHeader(const SLogicalRect&)
{
    if (!m_Page.bPrinting || m_Page.strHeader.isEmpty())
        return;
    m_Painter.TextOut(m_Page.nWidth / 2, -20, m_Page.strHeader, CLogicalPainter::kCenter);
}

namespace {

// The extremes of one curve over a run of samples. Branch-free: with noisy data the
// comparisons go either way at random.
struct SRunExtremes {
    std::size_t nMin = 0, nMax = 0;
    std::int32_t nMinValue = 0, nMaxValue = 0;

    void Start(std::size_t i, std::int32_t nValue)
    {
        nMin = nMax = i;
        nMinValue = nMaxValue = nValue;
    }
    void Add(std::size_t i, std::int32_t nValue)
    {
        // Strict comparisons keep the earliest index when a value repeats.
        nMin = nValue < nMinValue ? i : nMin;
        nMinValue = std::min(nValue, nMinValue);
        nMax = nValue > nMaxValue ? i : nMax;
        nMaxValue = std::max(nValue, nMaxValue);
    }
};

// The throttle percentage, parsed again only when the four characters change (they rarely do
// from one sample to the next).
class CThrottleCache
{
public:
    // The four throttle characters are compared as one 32-bit word; the first call always parses,
    // since m_bValid starts false.
    int Percent(const CEcuPacket& s)
    {
        std::uint32_t nChars;
        std::memcpy(&nChars, s.m_szThrottle, 4);
        if (!m_bValid || nChars != m_nChars) {
            m_bValid = true;
            m_nChars = nChars;
            m_nPercent = s.GetThrottlePercent();
        }
        return m_nPercent;
    }

private:
    bool m_bValid = false;
    std::uint32_t m_nChars = 0;
    int m_nPercent = 0;
};

} // namespace

std::int64_t CDiagramRenderer::TimeColumn(const SLogicalRect& r, std::int32_t nTime) const
{
    const CAxis& time = m_Data.m_TimeAxis;
    // The time is scaled by m_dScale * 0.001 and offset, then truncated to a logical x, taken to
    // device x and floored. The cast alone would round -0.5 up to 0; the correction below gives
    // -1.
    const int x = r.left + TruncToInt32(nTime * time.m_dScale * 0.001 + time.m_nOffset);
    const double dDeviceX = m_Painter.DeviceX(x);
    const auto nColumn = static_cast<std::int64_t>(dDeviceX);
    return nColumn - (dDeviceX < nColumn); // floor
}

std::int64_t CDiagramRenderer::ColumnEndTime(const SLogicalRect& r, std::int32_t nTime,
                                             std::int64_t nColumn) const
{
    // The column only ever grows (or only falls) with the time: gallop, then bisect.
    constexpr std::int64_t kLastTime = std::numeric_limits<std::int32_t>::max();
    // Returns the first time after nTime that falls in another column, or the largest int64 when
    // nTime's column runs to the last int32 time. If nTime+1..nTime+5 share the column, the probes
    // at +1, +2 and +4 stay in and +8 leaves. Bisection then tries +6 (out) and +5 (in) and
    // returns nTime + 6.
    std::int64_t nIn = nTime, nStep = 1, nOut = nIn + 1;
    while (nOut <= kLastTime && TimeColumn(r, static_cast<std::int32_t>(nOut)) == nColumn) {
        nIn = nOut;
        nStep *= 2;
        nOut = nTime + nStep;
    }
    // Probes stop at the last int32 time so the casts stay in range.
    if (nOut > kLastTime) {
        if (TimeColumn(r, static_cast<std::int32_t>(kLastTime)) == nColumn)
            return std::numeric_limits<std::int64_t>::max();
        nOut = kLastTime;
    }
    while (nOut - nIn > 1) {
        const std::int64_t nMid = nIn + (nOut - nIn) / 2;
        if (TimeColumn(r, static_cast<std::int32_t>(nMid)) == nColumn)
            nIn = nMid;
        else
            nOut = nMid;
    }
    return nOut;
}

void CDiagramRenderer::DrawCurves(const SLogicalRect& r, std::size_t nStart)
{
    if (m_Data.m_Samples.size() < 2 || nStart >= m_Data.m_Samples.size())
        return;
    // Curves and markers are clipped to the plot; the clip is cleared once all are drawn.
    m_Painter.SetClipRect(r);
    // Curve by curve rather than segment by segment: the same picture at a fraction of the
    // cost.
    SReducedCurves reduced;
    ReduceCurves(r, nStart, reduced);
    for (int nCurve = 0; nCurve < SCurveLayout::kCurveCount; ++nCurve)
        if (!reduced.columns[nCurve].empty())
            DrawReducedCurve(r, nCurve, reduced.columns[nCurve]);
    DrawMarkers(r, reduced.marked);
    m_Painter.ClearClip();
}

void CDiagramRenderer::ReduceCurves(const SLogicalRect& r, std::size_t nStart,
                                    SReducedCurves& reduced) const
{
    // The samples that matter per device pixel column (SColumnSamples) cover the same pixels
    // as joining every sample. They are found in runs: the samples from one on whose times lie
    // between its own and the first time of the next column all fall into its column, and
    // only their extremes count. Times that go backwards just start a new run.
    const auto& samples = m_Data.m_Samples;
    const bool bShown[] = {true, true, m_Data.m_bShowThrottle != 0, m_Data.m_bShowVoltage != 0};
    // Markers are collected from every sample when drawing from the start, otherwise from the one
    // after nStart.
    const std::size_t nFirstMarker = nStart == 0 ? 0 : nStart + 1;
    // Each decimator pushes its last open column from its destructor, so reduced.columns is
    // complete only when this vector is destroyed as ReduceCurves returns; DrawCurves reads it
    // after that.
    std::vector<CColumnDecimator> decimators;
    decimators.reserve(SCurveLayout::kCurveCount);
    for (auto& columns : reduced.columns)
        decimators.emplace_back(columns);
    CThrottleCache throttle;
    auto values = [&](const CEcuPacket& s, std::int32_t (&nValues)[SCurveLayout::kCurveCount]) {
        nValues[SCurveLayout::kEgt] = s.m_nEgt;
        nValues[SCurveLayout::kRpm] = s.m_nRpm;
        // Throttle parsing is skipped when the curve is hidden; the 0 it gets instead is never
        // passed on, as bShown also gates the decimators.
        nValues[SCurveLayout::kThrottle] = bShown[SCurveLayout::kThrottle] ? throttle.Percent(s) : 0;
        nValues[SCurveLayout::kVoltage] = s.GetVoltage();
    };
    std::int32_t nValues[SCurveLayout::kCurveCount];
    for (std::size_t i = nStart; i < samples.size();) {
        const std::int32_t nRunTime = samples[i].m_nTime;
        const std::int64_t nColumn = TimeColumn(r, nRunTime);
        // Later samples before nEndTime whose time stays at or after the run's start share this
        // column, so the run takes them without computing their columns.
        const std::int64_t nEndTime = ColumnEndTime(r, nRunTime, nColumn);
        SRunExtremes extremes[SCurveLayout::kCurveCount];
        values(samples[i], nValues);
        for (int c = 0; c < SCurveLayout::kCurveCount; ++c)
            extremes[c].Start(i, nValues[c]);
        std::size_t k = i;
        do {
            const CEcuPacket& s = samples[k];
            // Markers are checked on every sample of the run, the first included; extremes add
            // only the later samples, since Start already took the first.
            if ((s.m_bEgtMarker | s.m_bRpmMarker) && k >= nFirstMarker)
                reduced.marked.push_back(k);
            if (k > i) {
                values(s, nValues);
                for (int c = 0; c < SCurveLayout::kCurveCount; ++c)
                    extremes[c].Add(k, nValues[c]);
            }
            ++k;
        } while (k < samples.size() && samples[k].m_nTime >= nRunTime
                 && samples[k].m_nTime < nEndTime);
        for (int c = 0; c < SCurveLayout::kCurveCount; ++c) {
            const SRunExtremes& e = extremes[c];
            // Hidden curves get no columns. Consecutive runs in the same column, as after a small
            // backward time step, are merged by the decimator.
            if (bShown[c])
                decimators[c].AddRun(nColumn, i, k - 1, e.nMin, e.nMinValue, e.nMax, e.nMaxValue);
        }
        i = k;
    }
}

void CDiagramRenderer::DrawReducedCurve(const SLogicalRect& r, int nCurve,
                                        const std::vector<SColumnSamples>& columns)
{
    const auto& samples = m_Data.m_Samples;
    const CAxis& axis = CurveAxis(nCurve);
    auto position = [&](std::size_t i) {
        const CEcuPacket& s = samples[i];
        return m_Painter.ToDevice(SampleX(r, s), SampleY(r, axis, CurveValue(s, nCurve)));
    };
    const QColor colour = m_Layout.Color(nCurve);
    const int nPenWidth = m_Layout.PenWidth(nCurve);
    // A one-pixel pen covers exactly the rows between the column's extremes.
    const bool bHairline = nPenWidth * m_Painter.ScaleX() <= 1.0;

    std::vector<QPointF> path;
    std::vector<QLineF> strokes;
    std::vector<QLine> hairlines;
    path.reserve(2 * columns.size());
    for (const SColumnSamples& column : columns) {
        // Each column adds its entry sample, and its exit sample when different, so the polyline
        // joins the columns in sample order.
        path.push_back(position(column.nFirst));
        if (column.nLast != column.nFirst)
            path.push_back(position(column.nLast));
        // A column whose extremes are one sample needs no stroke.
        if (column.nMin == column.nMax)
            continue;
        const QPointF a = position(column.nMin), b = position(column.nMax);
        // Hairlines are whole-pixel vertical lines in the column itself, from the floored rows of
        // both extremes.
        if (bHairline)
            hairlines.emplace_back(int(column.nColumn), int(std::floor(a.y())),
                                   int(column.nColumn), int(std::floor(b.y())));
        else
            strokes.emplace_back(a, b);
    }
    m_Painter.SetPen(colour, nPenWidth);
    m_Painter.DrawVerticalStrokes(hairlines, colour);
    m_Painter.Painter().drawLines(strokes.data(), static_cast<int>(strokes.size()));
    m_Painter.Painter().drawPolyline(path.data(), static_cast<int>(path.size()));
}

const CAxis& CDiagramRenderer::CurveAxis(int nCurve) const
{
    switch (nCurve) {
    case SCurveLayout::kEgt: return m_Data.m_EgtAxis;
    case SCurveLayout::kRpm: return m_Data.m_RpmAxis;
    case SCurveLayout::kThrottle: return m_Data.m_ThrottleAxis;
    default: return m_Data.m_VoltageAxis;
    }
}

void CDiagramRenderer::DrawMarkers(const SLogicalRect& r, const std::vector<std::size_t>& marked)
{
    // Circles are black outlines filled white; the brush is reset to none after the loop so later
    // drawing is unfilled.
    m_Painter.SetPen(Qt::black, 1);
    m_Painter.SetBrush(Qt::white);
    m_Painter.SetTextColor(Qt::black);
    for (std::size_t i : marked) {
        const CEcuPacket& s = m_Data.m_Samples[i];
        const int x = SampleX(r, s);
        auto circle = [&](const CAxis& axis, double dValue) {
            const int y = SampleY(r, axis, dValue);
            m_Painter.Ellipse(x - kMarkerRadius, y - kMarkerRadius, x + kMarkerRadius,
                              y + kMarkerRadius);
            // Ending at the circle's centre leaves the current position there, where
            // DrawLabelBox's leader line starts; with both markers set, it starts from the RPM
            // circle.
            m_Painter.MoveTo(x, y);
        };
        if (s.m_bEgtMarker)
            circle(m_Data.m_EgtAxis, s.m_nEgt);
        if (s.m_bRpmMarker)
            circle(m_Data.m_RpmAxis, s.m_nRpm);
        if (s.m_ptMarkerOffset != CEcuPacket::SPoint{})
            DrawLabelBox(r, s);
    }
    m_Painter.Painter().setBrush(Qt::NoBrush);
}

void CDiagramRenderer::DrawLabelBox(const SLogicalRect& r, const CEcuPacket& s)
{
    // The offset is in 1/10000 of the plot from its bottom-left corner, so x 5000 puts the box's
    // text at the horizontal middle. The product is taken in 64 bits and clamped, so large offsets
    // do not overflow.
    const int bx = ClampToInt32(r.left + std::int64_t(r.right - r.left) * s.m_ptMarkerOffset.x
                                             / kLabelPositionUnits);
    const int by = ClampToInt32(r.bottom + std::int64_t(r.top - r.bottom) * s.m_ptMarkerOffset.y
                                               / kLabelPositionUnits);
    const std::array<QString, 3> texts = MarkerLabelTexts(s);
    int w[3], h[3];
    for (int i = 0; i < 3; ++i)
        m_Painter.TextExtent(texts[i], w[i], h[i]);
    const int nWidest = std::max({w[0], w[1], w[2]});
    const int nRight = bx + nWidest + kLabelPaddingX;
    // Lines are stacked 1.2 text heights apart, each lower than the last as y falls; the box adds
    // padding around all three.
    const double y2 = by - 1.2 * h[0];
    const double y3 = y2 - 1.2 * h[1];
    const int nBottom = TruncToInt32(y3 - h[2]) - kLabelPaddingY;
    // The leader runs from the current position, the marker's centre, to the box's centre before
    // the box is drawn over it.
    m_Painter.LineTo((bx - kLabelPaddingX + nRight) / 2, (by + kLabelPaddingY + nBottom) / 2);
    m_Painter.Rectangle(bx - kLabelPaddingX, by + kLabelPaddingY, nRight, nBottom);
    m_Painter.TextOut(bx, by, texts[0]);
    m_Painter.TextOut(bx, TruncToInt32(y2), texts[1]);
    m_Painter.TextOut(bx, TruncToInt32(y3), texts[2]);
}

std::array<QString, 3> CDiagramRenderer::MarkerLabelTexts(const CEcuPacket& s)
{
    // RPM is rounded down to a multiple of 500, so 7890 shows as 7500; the throttle shows its four
    // stored characters as they are.
    return {QString::number(s.m_nEgt) + QStringLiteral(" °C"),
            QString::number(s.m_nRpm / 500 * 500) + QStringLiteral(" rpm"),
            QStringLiteral("Throttle: ") + QString::fromLatin1(s.m_szThrottle, 4)};
}

QString CDiagramRenderer::PrintHeaderText(const QString& strPath, const QString& strTitle)
{
    // An empty path, or a file that cannot be opened, gives an empty header, which DrawPrintHeader
    // skips.
    if (strPath.isEmpty())
        return {};
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QDateTime written = QFileInfo(file).lastModified().toLocalTime();
    return QStringLiteral("File: %1, ").arg(strTitle)
           + written.toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss"));
}
