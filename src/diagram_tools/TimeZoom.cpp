/*
 * Scales the shown time span by 1.25 per zoom step and places the new range so the cursor keeps
 * its fraction of the plot, inside the full range.
 */
#include "diagram_tools/TimeZoom.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStepFactor = 1.25;
}

bool ZoomTimeRange(const STimeRange& shown, double dCursorSeconds, double dSteps,
                   const STimeRange& full, STimeRange& zoomed)
{
    // At least one second, so the fraction below never divides by zero.
    const double dShownSpan = std::max(1, shown.nMax - shown.nMin);
    const int nFullSpan = full.nMax - full.nMin;
    // Shown 0..100 with two steps in gives 100 / 1.5625 = 64 s.
    const double dSpan = dShownSpan / std::pow(kStepFactor, dSteps);
    if (dSpan >= nFullSpan || nFullSpan <= kMinZoomSeconds)
        return false;
    const int nSpan = std::max(kMinZoomSeconds, static_cast<int>(std::lround(dSpan)));
    // The cursor keeps its fraction of the plot width.
    const double dFraction = std::clamp((dCursorSeconds - shown.nMin) / dShownSpan, 0.0, 1.0);
    const long nMin = std::lround(dCursorSeconds - dFraction * nSpan);
    // With the cursor at 50 in 0..100 and a 64 s span, the fraction 0.5 gives 18..82; the clamp
    // then shifts the range back inside `full`.
    zoomed.nMin = static_cast<int>(std::clamp<long>(nMin, full.nMin, full.nMax - nSpan));
    zoomed.nMax = zoomed.nMin + nSpan;
    return true;
}
