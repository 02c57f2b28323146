/*
 * Inverts the renderer's PositionX and PositionY to turn plot points into times, values, samples,
 * curve picks and label positions on the axes as last drawn. CSampleFinder keeps state between
 * calls, so repeated lookups on a growing recording only check the newly added samples before
 * bisecting.
 */
#include "diagram_tools/DiagramPicking.h"

#include "diagram/DiagramRenderer.h"
#include "document/Truncation.h"

#include <algorithm>
#include <cstdlib>

std::int32_t TimeAtX(const SLogicalRect& r, const CAxis& time, int x)
{
    // Subtracts the plot's left edge and the axis offset, then divides by the scale; for scale 10
    // and offset 0, a point 250 units right of the left edge gives 25000 ms.
    return TruncToInt32(((x - r.left) - time.m_nOffset) / time.m_dScale * 1000);
}

std::int32_t ValueAtY(const SLogicalRect& r, const CAxis& axis, int y)
{
    return TruncToInt32((y - r.bottom - axis.m_nOffset) / axis.m_dScale);
}

std::size_t CSampleFinder::Find(const std::vector<CEcuPacket>& samples, std::int32_t nTime)
{
    // A shorter vector means the samples were replaced, so the order check starts again from the
    // beginning.
    if (samples.size() < m_nChecked) {
        m_nChecked = 0;
        m_bOrdered = true;
    }
    // Resumes at the first unchecked index (at least 1, since each sample is compared with its
    // predecessor); once one pair is out of order the flag stays false until the vector shrinks.
    for (std::size_t k = std::max<std::size_t>(m_nChecked, 1); k < samples.size() && m_bOrdered;
         ++k)
        m_bOrdered = samples[k].m_nTime >= samples[k - 1].m_nTime;
    m_nChecked = samples.size();

    // Only the samples before the last are looked at; the last is the answer when none fits.
    const auto first = samples.begin();
    // Needs at least one sample; leaving out the last means a search that finds nothing stops at
    // `end`, whose index is the last sample.
    const auto end = samples.end() - 1;
    const auto atLeast = [nTime](const CEcuPacket& s) { return s.m_nTime >= nTime; };
    // For times 0, 100, 200: nTime 50 gives 1, and both 150 and 500 give 2.
    const auto found = m_bOrdered
                           ? std::partition_point(first, end,
                                                  [&](const CEcuPacket& s) { return !atLeast(s); })
                           : std::find_if(first, end, atLeast);
    return static_cast<std::size_t>(found - first);
}

SCurvePick PickCurve(const SLogicalRect& r, const CCurveData& data, const CEcuPacket& sample,
                     int y)
{
    const int yEgt = CDiagramRenderer::PositionY(r, data.m_EgtAxis, sample.m_nEgt);
    const int yRpm = CDiagramRenderer::PositionY(r, data.m_RpmAxis, sample.m_nRpm);
    const int dEgt = std::abs(y - yEgt);
    const int dRpm = std::abs(y - yRpm);
    // On equal distances EGT wins; both tests are strict, so a distance of exactly kSnapDistance
    // picks nothing.
    if (dEgt <= dRpm && dEgt < kSnapDistance)
        return {SCurvePick::kEgt, yEgt};
    if (dRpm < dEgt && dRpm < kSnapDistance)
        return {SCurvePick::kRpm, yRpm};
    return {SCurvePick::kNone, y};
}

std::optional<std::size_t> NearestMarkedSample(const std::vector<CEcuPacket>& samples,
                                               std::size_t i)
{
    auto marked = [&](std::size_t n) {
        return samples[n].m_bEgtMarker != 0 || samples[n].m_bRpmMarker != 0;
    };
    std::optional<std::size_t> before, after;
    // Counts down from min(i, size - 1) inclusive; the `n-- > 0` form stops at 0 without unsigned
    // wrap-around.
    for (std::size_t n = std::min(i + 1, samples.size()); n-- > 0;)
        if (marked(n)) {
            before = n;
            break;
        }
    for (std::size_t n = i; n < samples.size(); ++n)
        if (marked(n)) {
            after = n;
            break;
        }
    // With marks at 3 and 7 and i = 5, both are 2 away and 3 is returned; an i past the end finds
    // only `before`.
    if (before && (!after || i - *before <= *after - i))
        return before;
    return after;
}

CEcuPacket::SPoint LabelPositionAt(const SLogicalRect& r, int x, int y)
{
    // 64-bit arithmetic keeps the difference times 10000 from overflowing; the height is top minus
    // bottom, positive for a visible plot.
    const std::int64_t nWidth = std::int64_t(r.right) - r.left;
    const std::int64_t nHeight = std::int64_t(r.top) - r.bottom;
    CEcuPacket::SPoint position;
    // A zero-width or zero-height plot leaves that coordinate at SPoint's default; for a plot from
    // 0 to 2000, x = 500 gives 2500.
    if (nWidth != 0)
        position.x = ClampToInt32((std::int64_t(x) - r.left) * kLabelPositionUnits / nWidth);
    if (nHeight != 0)
        position.y = ClampToInt32((std::int64_t(y) - r.bottom) * kLabelPositionUnits / nHeight);
    return position;
}
