#pragma once
#include "diagram/LogicalRect.h"
#include "document/Axis.h"
#include "document/CurveData.h"
#include "link/EcuPacket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// How the diagram window turns a point of its plot into the recording's terms: the time and the
// values under it, the sample there, the curve a click means, the marked sample a right click
// removes and where a marker's label goes. Everything works on the axes as last drawn and in
// logical units (0.1 mm, y growing upward).

constexpr int kSnapDistance = 100;          // a curve within 10 mm takes the cross-hair or marker
constexpr int kMarkerRemoveDistance = 60;   // a marked sample within 6 mm is removed
constexpr int kLabelPositionUnits = 10000;  // label positions in ten-thousandths of the plot

// The time (ms) at x on the scaled time axis, and the raw value at y on a scaled value axis;
// both truncated toward zero.
std::int32_t TimeAtX(const SLogicalRect& r, const CAxis& time, int x);
std::int32_t ValueAtY(const SLogicalRect& r, const CAxis& axis, int y);

// The sample a time points at: the first whose time is at least `nTime`, or the last sample
// when there is none. Remembers how far the times are known to be in order, so that a long
// recording is searched by bisection and only samples added since are checked; times out of
// order (a damaged file) fall back to a scan with the same result.
class CSampleFinder
{
public:
    // `samples` holds at least one sample.
    std::size_t Find(const std::vector<CEcuPacket>& samples, std::int32_t nTime);

private:
    std::size_t m_nChecked = 0; // samples whose order has been checked
    bool m_bOrdered = true;
};

// The curve a point at height `y` means at `sample`: EGT when it is nearer than RPM (or as
// near) and within kSnapDistance, else RPM when within that distance, else none.
struct SCurvePick {
    enum ECurve { kNone, kEgt, kRpm };
    ECurve eCurve = kNone;
    int nY = 0; // the picked curve's y, or the point's own y when none was picked
};
SCurvePick PickCurve(const SLogicalRect& r, const CCurveData& data, const CEcuPacket& sample,
                     int y);

// The marked sample (EGT or RPM marker) nearest to index `i` by sample count, the earlier one
// on a tie; none when no sample carries a marker.
std::optional<std::size_t> NearestMarkedSample(const std::vector<CEcuPacket>& samples,
                                               std::size_t i);

// A point as a label position: ten-thousandths of the plot, x from its left edge, y from its
// bottom edge (integer division).
CEcuPacket::SPoint LabelPositionAt(const SLogicalRect& r, int x, int y);
