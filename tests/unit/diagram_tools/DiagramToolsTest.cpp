#include "diagram_tools/DiagramPicking.h"
#include "diagram_tools/TimeZoom.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

std::vector<CEcuPacket> AtTimes(const std::vector<std::int32_t>& times)
{
    std::vector<CEcuPacket> samples(times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        samples[i].m_nTime = times[i];
    return samples;
}

// The rule as stated: the first of the samples before the last whose time is at least the
// given time, else the last.
std::size_t FirstAtLeast(const std::vector<CEcuPacket>& samples, std::int32_t nTime)
{
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        if (samples[i].m_nTime >= nTime)
            return i;
    return samples.size() - 1;
}

TEST(SampleFinder, AgreesWithTheRuleWhileSamplesArriveInAndOutOfOrder)
{
    std::vector<CEcuPacket> samples = AtTimes({0});
    CSampleFinder finder;
    // In order with repeated times, then one sample out of order (a damaged file, a clock
    // that jumped), then in order again.
    for (std::int32_t nNext : {40, 80, 80, 120, 200, 160, 240, 280}) {
        samples.push_back(AtTimes({nNext})[0]);
        for (std::int32_t nTime = -10; nTime <= 300; nTime += 5)
            ASSERT_EQ(finder.Find(samples, nTime), FirstAtLeast(samples, nTime))
                << "time " << nTime << " with " << samples.size() << " samples";
    }
}

TEST(SampleFinder, SingleSampleIsAlwaysTheAnswer)
{
    CSampleFinder finder;
    EXPECT_EQ(finder.Find(AtTimes({500}), 0), 0u);
    EXPECT_EQ(finder.Find(AtTimes({500}), 900), 0u);
}

std::vector<CEcuPacket> MarkedAt(std::size_t nCount, const std::vector<std::size_t>& marked)
{
    std::vector<CEcuPacket> samples(nCount);
    for (std::size_t i : marked)
        (i % 2 ? samples[i].m_bRpmMarker : samples[i].m_bEgtMarker) = 1;
    return samples;
}

TEST(NearestMarkedSample, NearestBySampleCountEarlierOnATie)
{
    const auto samples = MarkedAt(30, {10, 15});
    struct {
        std::size_t i, expected;
    } const cases[] = {{0, 10}, {10, 10}, {12, 10}, {13, 15}, {15, 15}, {29, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(NearestMarkedSample(samples, c.i), std::optional<std::size_t>(c.expected))
            << "at " << c.i;
    EXPECT_EQ(NearestMarkedSample(MarkedAt(30, {10, 14}), 12), std::optional<std::size_t>(10));
    EXPECT_EQ(NearestMarkedSample(MarkedAt(30, {}), 12), std::nullopt);
}

TEST(LabelPositionAt, TenThousandthsFromTheLeftAndBottomEdges)
{
    const SLogicalRect r{260, -90, 1740, -1000};
    EXPECT_EQ(LabelPositionAt(r, 260, -1000), (CEcuPacket::SPoint{0, 0}));
    EXPECT_EQ(LabelPositionAt(r, 1740, -90), (CEcuPacket::SPoint{10000, 10000}));
    EXPECT_EQ(LabelPositionAt(r, 1000, -500), (CEcuPacket::SPoint{5000, 5494}));
    EXPECT_EQ(LabelPositionAt(SLogicalRect{}, 10, -10), (CEcuPacket::SPoint{0, 0}));
}

struct SZoomCase {
    STimeRange shown;
    double dCursor, dSteps;
    STimeRange full;
    bool bZoomed;
    STimeRange expected;
};

TEST(ZoomTimeRange, KeepsTheCursorInPlaceWithinTheDocumentsRange)
{
    const STimeRange full{0, 100};
    const SZoomCase cases[] = {
        {full, 50, 1, full, true, {10, 90}},          // around the middle
        {full, 0, 1, full, true, {0, 80}},            // at the left edge
        {full, 100, 1, full, true, {20, 100}},        // at the right edge
        {full, 25, 2, full, true, {9, 73}},           // two steps at once: 64 s
        {{10, 90}, 50, -1, full, false, {}},          // back out to the whole range
        {{80, 100}, 100, -1, full, true, {75, 100}},  // out, held inside the range
        {{0, 6}, 3, 5, full, true, {1, 6}},           // never below the shortest span
        {{0, 30}, 10, 1, {0, 4}, false, {}},          // a range too short to zoom into
    };
    for (const SZoomCase& c : cases) {
        STimeRange zoomed;
        ASSERT_EQ(ZoomTimeRange(c.shown, c.dCursor, c.dSteps, c.full, zoomed), c.bZoomed)
            << c.shown.nMin << ".." << c.shown.nMax << " at " << c.dCursor;
        if (c.bZoomed) {
            EXPECT_EQ(zoomed, c.expected)
                << "got " << zoomed.nMin << ".." << zoomed.nMax << " from " << c.shown.nMin
                << ".." << c.shown.nMax << " at " << c.dCursor;
        }
    }
}

} // namespace
