#pragma once
#include "diagram/LogicalRect.h"
#include "document/Axis.h"

#include <QString>
#include <vector>

// The axis arithmetic of the diagram: how a stored range becomes a scale for the plot rectangle
// of the moment, and where the ticks and labels go. Pure: the renderer draws what these return.

// The multiple of `dStep` at or above `dValue` (bUp) or at or below it; values within 1e-5 of
// a step count as lying on it.
double SnapToStep(double dValue, double dStep, bool bUp);

struct SAxisTick {
    int nPos = 0;    // y of a value axis tick, x of a time axis tick (logical units)
    int nLength = 0; // tick mark length
    QString strLabel; // empty for an unlabelled tick
};

// A value axis scaled for a plot rectangle, with what drawing it needs.
struct SValueAxisScale {
    int nIntervals = 1; // one per 12 mm of plot height
    double dLo = 0.0;   // displayed bounds, in displayed units (raw x factor)
    double dHi = 0.0;
    double dSpan = 0.0;
    double dScale = 0.0; // logical units per displayed unit
    int nOff = 0;
};

// Scales `axis` for `rect` (sets its computed fields). `dFactor` turns raw units into displayed
// ones; unless `bFixed`, the range is widened outward to multiples of a 1-2-5 step.
SValueAxisScale ScaleValueAxis(const SLogicalRect& rect, CAxis& axis, double dFactor,
                               bool bFixed);
// Ticks of a scaled value axis, bottom to top, with "%.5G" labels at the 1-2-5 label step.
std::vector<SAxisTick> ValueAxisTicks(const SValueAxisScale& scale, const SLogicalRect& rect);

struct STimeAxisLayout {
    std::vector<SAxisTick> ticks;
    QString strUnit; // "[s]", "[min:s]" or "[h:min]"
};

// Scales the time axis for `rect` (sets its computed fields; the range is used as it is) and
// lays out its ticks, one label per 10 mm at most, from a fixed table of steps.
STimeAxisLayout ScaleTimeAxis(const SLogicalRect& rect, CAxis& axis);
