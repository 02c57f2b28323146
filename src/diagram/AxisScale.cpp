/*
 * Turns a stored axis range into a scale for the current plot rectangle and places ticks and
 * labels. ScaleValueAxis sizes intervals from the plot height, widens the range outward to a 1-2-5
 * step and writes the result into the CAxis. ValueAxisTicks must then be given that returned scale
 * with the same rectangle. ScaleTimeAxis keeps the stored range and picks its step from
 * kTimeSteps. Both tick loops stop after kMaxTicks.
 */
#include "diagram/AxisScale.h"

#include "document/Truncation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// A value axis gets one interval per 12 mm of plot height, the time axis one label per 10 mm.
constexpr int kValueIntervalHeight = 120;
constexpr int kTimeLabelWidth = 100;
// The smallest span a value axis is drawn with (a single-precision constant).
constexpr double kMinimumSpan = static_cast<double>(1e-8f);
// Guards against tick loops that cannot end or would not end soon (ranges from damaged files):
// no sensible axis has near this many ticks.
constexpr int kMaxTicks = 10000;

int LabelMultiplier(double dRaw)
{
    const int nMantissa = TruncToInt32(dRaw / std::pow(10.0, std::floor(std::log10(dRaw))));
    return nMantissa >= 5 ? 5 : nMantissa >= 2 ? 2 : 1;
}

struct STimeStep {
    int nStep;       // seconds between labels
    int nUnitKind;   // 0 s, 1 min:s, 2 h:min
    int nMinorTicks; // unlabelled ticks between two labels
};

constexpr STimeStep kTimeSteps[] = {
    {1, 0, 0},    {2, 0, 1},    {5, 0, 4},     {10, 0, 9},    {20, 1, 3},    {30, 1, 5},
    {60, 1, 5},   {90, 1, 8},   {120, 1, 3},   {240, 1, 3},   {600, 1, 5},   {1200, 1, 3},
    {1800, 1, 5}, {3600, 2, 5}, {7200, 2, 3},  {14400, 2, 3}, {28800, 2, 7},
};

// Picks the first step strictly above the seconds per label. A range of 600 over width 2400 allows
// 24 labels of 25 seconds, giving 30. Too narrow a width, or too long a range, gets the last
// entry.
const STimeStep& ChooseTimeStep(double dRange, int nWidth)
{
    const int nLabels = nWidth / kTimeLabelWidth;
    if (nLabels > 0) {
        const double dRaw = dRange / nLabels;
        for (const STimeStep& step : kTimeSteps)
            if (step.nStep > dRaw)
                return step;
    }
    return kTimeSteps[std::size(kTimeSteps) - 1];
}

// Kind 1 gives minutes and seconds (150 prints 2:30); other kinds give hours and minutes and drop
// the seconds (5400 prints 1:30).
QString TimeLabel(std::int64_t nSeconds, int nUnitKind)
{
    switch (nUnitKind) {
    case 0:
        return QString::asprintf("%lld", static_cast<long long>(nSeconds));
    case 1:
        return QString::asprintf("%lld:%02lld", static_cast<long long>(nSeconds / 60),
                                 static_cast<long long>(nSeconds % 60));
    default:
        return QString::asprintf("%lld:%02lld", static_cast<long long>(nSeconds / 3600),
                                 static_cast<long long>(nSeconds % 3600 / 60));
    }
}

} // namespace

// fmod and trunc round toward zero, so negatives mirror positives with floor and ceiling swapped:
// with step 200, 437 snaps to 600 or 400, and -437 to -400 or -600. A fraction within 1e-5 of a
// whole rounds away from zero to the next step, whatever bUp is.
double SnapToStep(double dValue, double dStep, bool bUp)
{
    const double dQuotient = dValue / dStep;
    const double dFraction = std::fmod(dQuotient, 1.0);
    const double dWhole = std::trunc(dQuotient);
    double dIndex;
    if (dValue >= 0) {
        if (dFraction > 0.99999)
            dIndex = std::trunc(dQuotient + 0.1);
        else if (dFraction < 0.00001)
            dIndex = dWhole;
        else
            dIndex = bUp ? dWhole + 1 : dWhole;
    } else {
        if (dFraction < -0.99999)
            dIndex = std::trunc(dQuotient - 0.1);
        else if (dFraction > -0.00001)
            dIndex = dWhole;
        else
            dIndex = bUp ? dWhole : dWhole - 1;
    }
    return dIndex * dStep;
}

SValueAxisScale ScaleValueAxis(const SLogicalRect& rect, CAxis& axis, double dFactor, bool bFixed)
{
    SValueAxisScale s;
    const int nHeight = rect.Height();
    s.nIntervals = std::max(-nHeight / kValueIntervalHeight, 1);
    s.dLo = axis.m_nMin * dFactor;
    s.dHi = axis.m_nMax * dFactor;
    const double dRaw = (s.dHi - s.dLo) / s.nIntervals;
    // An empty or inverted range has no step to widen to; it is drawn with the minimum span.
    if (!bFixed && dRaw > 0) {
        // Over 13..987 with 8 intervals, the raw step 121.75 becomes 100, so the bounds snap
        // outward to 0 and 1000.
        const double dStep = std::pow(10.0, std::floor(std::log10(dRaw))) * LabelMultiplier(dRaw);
        s.dLo = SnapToStep(s.dLo, dStep, false);
        s.dHi = SnapToStep(s.dHi, dStep, true);
    }
    s.dSpan = s.dHi - s.dLo;
    if (s.dSpan < kMinimumSpan)
        s.dSpan = kMinimumSpan;
    s.dScale = -nHeight / s.dSpan;
    s.nOff = TruncToInt32(s.dScale * s.dLo);

    // The axis keeps raw units: bounds and range are divided by dFactor and the scale multiplied
    // by it.
    axis.m_nOffset = -s.nOff;
    axis.m_dDisplayMin = s.dLo / dFactor;
    axis.m_dDisplayMax = s.dHi / dFactor;
    axis.m_dRange = s.dSpan / dFactor;
    axis.m_dScale = s.dScale * dFactor;
    return s;
}

std::vector<SAxisTick> ValueAxisTicks(const SValueAxisScale& s, const SLogicalRect& rect)
{
    // With span 1000 over 8 intervals the label step is 100, split into 10 minor steps of 10; a
    // multiplier of 2 or 5 splits it into 2 or 5 instead.
    const double dTickRaw = s.dSpan / s.nIntervals;
    const int nMultiplier = LabelMultiplier(dTickRaw);
    const double dLabelStep = std::pow(10.0, std::floor(std::log10(dTickRaw))) * nMultiplier;
    const int nSub = nMultiplier == 1 ? 10 : nMultiplier;
    const double dMinor = dLabelStep / nSub;

    const double dFirst = SnapToStep(s.dLo, dMinor, true);
    const double dLast = SnapToStep(s.dHi, dMinor, false) + 0.1 * dMinor;
    // The label phase: the counter reaches 0 on multiples of the label step.
    int nCounter = static_cast<int>(std::fmod(std::trunc(dFirst / dMinor), nSub));
    // A positive remainder r puts the first tick r minor steps past a label, so counting up from r
    // - nSub hits 0 at the next one: dFirst 30 with minor 10 starts at -7 and labels 100. A
    // negative remainder already counts up to 0.
    if (nCounter > 0)
        nCounter -= nSub;

    std::vector<SAxisTick> ticks;
    int nTicks = 0;
    for (double dTick = dFirst; dTick <= dLast && nTicks < kMaxTicks; dTick += dMinor, ++nTicks) {
        SAxisTick tick;
        tick.nPos = TruncToInt32(dTick * s.dScale - s.nOff + rect.bottom);
        if (nCounter == 0) {
            const double dValue = std::fabs(dTick / dLabelStep) < 1e-5 ? 0.0 : dTick;
            tick.strLabel = QString::asprintf("%.5G", dValue);
            tick.nLength = 20;
            nCounter = -nSub;
        } else {
            tick.nLength = nSub == 10 && nCounter == -5 ? 16 : 12;
        }
        ++nCounter;
        ticks.push_back(std::move(tick));
        if (dTick + dMinor == dTick)
            break; // a step below the value's precision would never advance
    }
    return ticks;
}

STimeAxisLayout ScaleTimeAxis(const SLogicalRect& rect, CAxis& axis)
{
    axis.m_dDisplayMin = axis.m_nMin;
    axis.m_dDisplayMax = axis.m_nMax;
    axis.m_dRange = axis.GetSpan();
    const int nWidth = rect.Width();
    axis.m_dScale = nWidth / axis.m_dRange;
    axis.m_nOffset = -TruncToInt32(axis.m_nMin * axis.m_dScale);

    const STimeStep& step = ChooseTimeStep(axis.m_dRange, nWidth);
    const std::int64_t nMinorStep = step.nStep / (step.nMinorTicks + 1);
    // Finds the first minor multiple at or above the minimum, then the minor steps left before a
    // label. Minimum 7, step 30 and minor 5 give 10, rest 20 and counter -4, so 30 gets the first
    // label.
    const std::int64_t nFirst = (axis.m_nMin + nMinorStep - 1) / nMinorStep * nMinorStep;
    std::int64_t nRest = nFirst % step.nStep;
    if (nRest != 0)
        nRest = step.nStep - nRest;
    std::int64_t nCounter = -(nRest / nMinorStep);

    STimeAxisLayout layout;
    static const char* const kUnits[] = {"[s]", "[min:s]", "[h:min]"};
    layout.strUnit = QString::fromLatin1(kUnits[step.nUnitKind]);
    int nTicks = 0;
    for (std::int64_t nTick = nFirst; nTick <= axis.m_nMax && nTicks < kMaxTicks;
         nTick += nMinorStep, ++nTicks) {
        SAxisTick tick;
        tick.nPos = TruncToInt32(rect.left + double(TruncToInt32(nTick * axis.m_dScale
                                                                 + axis.m_nOffset)));
        if (nCounter == 0) {
            tick.strLabel = TimeLabel(nTick, step.nUnitKind);
            tick.nLength = 30;
            nCounter = -step.nMinorTicks;
        } else {
            tick.nLength = 15;
            ++nCounter;
        }
        layout.ticks.push_back(std::move(tick));
    }
    return layout;
}
