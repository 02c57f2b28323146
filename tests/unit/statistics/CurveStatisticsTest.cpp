/*
 * Checks ComputeCurveStatistics against a table of sample runs and time ranges, and checks
 * FormatRunTime against fixed strings. Each table row is turned into ECU packets and computed over
 * the inclusive range nFrom..nTo. The result is then compared field by field with that row's
 * expected figures.
 */
#include "statistics/CurveStatistics.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace {

struct SSample {
    std::int32_t nTime, nEgt, nRpm;
};

// Copies only time, EGT and rpm into each packet; every other CEcuPacket field keeps its default
// value.
std::vector<CEcuPacket> Samples(const std::vector<SSample>& values)
{
    std::vector<CEcuPacket> samples;
    for (const SSample& v : values) {
        CEcuPacket s;
        s.m_nTime = v.nTime;
        s.m_nEgt = v.nEgt;
        s.m_nRpm = v.nRpm;
        samples.push_back(s);
    }
    return samples;
}

// Used as -kAll..kAll so that the range takes in every sample time.
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

// A run of 4 s: hot (above 800 °C) from 1 s to 3 s, the peak EGT reached twice.
const std::vector<SSample> kRun = {
    {0, 500, 30000}, {1000, 850, 60000}, {2000, 900, 120000}, {3000, 700, 90000},
    {4000, 900, 50000}};

// pName also names the generated test. A value-initialized expected struct stands for a range that
// holds no samples.
struct SCase {
    const char* pName;
    std::vector<SSample> samples;
    std::int64_t nFrom, nTo;
    SCurveStatistics expected;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const SCase& c, std::ostream* pOut)
{
    *pOut << c.pName;
}

class CurveStatisticsTest : public testing::TestWithParam<SCase>
{
};

// As the table shows, each sample above 800 adds the gap to the next sample to the hot time, and
// negative gaps are skipped. In kRun, the samples at 1000 and 2000 ms give 1000 + 1000 = 2000 ms.
TEST_P(CurveStatisticsTest, Figures)
{
    const SCase& c = GetParam();
    const SCurveStatistics s = ComputeCurveStatistics(Samples(c.samples), c.nFrom, c.nTo);
    EXPECT_EQ(s.nSamples, c.expected.nSamples);
    EXPECT_EQ(s.nRunTimeMs, c.expected.nRunTimeMs);
    EXPECT_EQ(s.nMaxEgt, c.expected.nMaxEgt);
    EXPECT_EQ(s.nMaxEgtTimeMs, c.expected.nMaxEgtTimeMs);
    EXPECT_EQ(s.nMaxRpm, c.expected.nMaxRpm);
    EXPECT_EQ(s.nHotTimeMs, c.expected.nHotTimeMs);
}

// Expected: samples, run time, max EGT, its time, max rpm, hot time.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveStatisticsTest,
    testing::Values(
        SCase{"Empty", {}, -kAll, kAll, {}},
        SCase{"WholeRunPeakAtItsFirstTime", kRun, -kAll, kAll, {5, 4000, 900, 2000, 120000, 2000}},
        SCase{"RangeCutsBothEnds", kRun, 1000, 3000, {3, 2000, 900, 2000, 120000, 2000}},
        SCase{"RangeAfterThePeak", kRun, 2500, 4000, {2, 1000, 900, 4000, 90000, 0}},
        SCase{"RangeWithoutSamples", kRun, 4001, 9000, {}},
        SCase{"ExactlyTheLimitIsNotHot", {{0, 800, 1}, {1000, 800, 1}}, -kAll, kAll,
              {2, 1000, 800, 0, 1, 0}},
        SCase{"LastSampleAddsNoTime", {{0, 700, 1}, {1000, 950, 1}}, -kAll, kAll,
              {2, 1000, 950, 1000, 1, 0}},
        SCase{"TimesGoingBackwardsAddNothing",
              {{0, 900, 1}, {2000, 900, 1}, {1000, 900, 1}, {3000, 900, 1}}, -kAll, kAll,
              {4, 3000, 900, 0, 1, 4000}},
        SCase{"NegativeValuesFromAColdStart", {{0, -5, 0}, {500, -3, 0}}, -kAll, kAll,
              {2, 500, -3, 500, 0, 0}}),
    [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.pName); });

// Tenths are truncated, not rounded, so 59999 ms shows as 0:00:59.9 rather than 0:01:00.0.
TEST(FormatRunTime, HoursMinutesSecondsAndTenthsTruncated)
{
    EXPECT_EQ(FormatRunTime(0), "0:00:00.0");
    EXPECT_EQ(FormatRunTime(59999), "0:00:59.9");
    EXPECT_EQ(FormatRunTime(3723456), "1:02:03.4");
    EXPECT_EQ(FormatRunTime(8 * 3600000LL), "8:00:00.0");
    EXPECT_EQ(FormatRunTime(-1500), "-0:00:01.5");
}

} // namespace
