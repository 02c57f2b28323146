/*
 * Checks how the document derives data extremes and axis ranges from its samples. UpdateDataRange
 * fills m_DataRange with each channel's extremes, and each maximum is raised to a floor.
 * AutoScaleAxes and RefreshAxes turn those extremes into axis ranges, adding margins that are
 * wider while a live recording runs. With manual axes, time, EGT and RPM keep the user's range,
 * while throttle and voltage stay automatic. RefreshAxes reads m_DataRange, so every test calls
 * UpdateDataRange after changing the samples and before refreshing.
 */
#include "document/CurveData.h"
#include "document/RecordingGrowth.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// pThrottle must supply at least 4 characters: exactly 4 bytes are copied and no terminator is
// added.
CEcuPacket Sample(int nTimeMs, int nEgt, int nRpm, const char* pThrottle = "----", int nUb = 0)
{
    CEcuPacket s;
    s.m_nTime = nTimeMs;
    s.m_nEgt = nEgt;
    s.m_nRpm = nRpm;
    std::memcpy(s.m_szThrottle, pThrottle, 4);
    s.m_nUb = nUb;
    return s;
}

// A plain min/max pair so that EXPECT_EQ can compare axis ranges and print them when a check
// fails.
struct SRange {
    int nMin, nMax;
};

SRange RangeOf(const CAxis& axis)
{
    return {axis.m_nMin, axis.m_nMax};
}

bool operator==(SRange a, SRange b)
{
    return a.nMin == b.nMin && a.nMax == b.nMax;
}

std::ostream& operator<<(std::ostream& os, SRange r)
{
    return os << "[" << r.nMin << ", " << r.nMax << "]";
}

// 25 samples a second for 8 hours is 720000 samples. The test reserves before every single append,
// and the whole allocated capacity may average at most 64 bytes per sample.
TEST(ReserveForAppend, EightHoursOfSamplesStayUnder64BytesEach)
{
    constexpr std::size_t kEightHours = 8 * 3600 * 25;
    std::vector<CEcuPacket> samples;
    for (std::size_t i = 0; i < kEightHours; ++i) {
        ReserveForAppend(samples);
        samples.emplace_back();
    }
    EXPECT_LE(samples.capacity() * sizeof(CEcuPacket), kEightHours * 64);
}

} // namespace

// Tiny values are all raised to floors: time 1 s becomes 30, EGT 25 becomes 300, RPM 3000 becomes
// 10000, and the last two entries become 10 and 1000. The minima stay at 0 because no value is
// negative.
TEST(CurveData, FirstSamplesGiveTheFloors)
{
    CCurveData data;
    data.m_Samples = {Sample(0, 20, 0), Sample(1500, 25, 3000, " 5%")};
    data.UpdateDataRange(0);
    const std::array<std::int32_t, 8> expected = {0, 30, 0, 300, 0, 10000, 10, 1000};
    EXPECT_EQ(data.m_DataRange, expected);
}

// A nonzero start index only widens the stored extremes with the samples from that index on. Index
// 0 discards them and scans again from the first sample.
TEST(CurveData, UpdateFromIndexExtendsAndFromZeroRestarts)
{
    CCurveData data;
    data.m_Samples = {Sample(0, -40, 0), Sample(95999, 650, 120000, "100%", 8100)};
    data.UpdateDataRange(0);
    EXPECT_EQ(data.m_DataRange[CCurveData::kTimeMax], 95); // whole seconds
    EXPECT_EQ(data.m_DataRange[CCurveData::kEgtMin], -40);
    EXPECT_EQ(data.m_DataRange[CCurveData::kThrottleMax], 100);
    EXPECT_EQ(data.m_DataRange[CCurveData::kVoltageMax], 8100);

    // Only the new sample at index 2 is scanned, so the earlier minimum of -40 survives.
    data.m_Samples.push_back(Sample(200000, 700, 1000));
    data.UpdateDataRange(2);
    EXPECT_EQ(data.m_DataRange[CCurveData::kTimeMax], 200);
    EXPECT_EQ(data.m_DataRange[CCurveData::kEgtMax], 700);
    EXPECT_EQ(data.m_DataRange[CCurveData::kEgtMin], -40);

    // Dropping the -40 sample only takes effect on a rescan from 0, which brings the EGT minimum
    // back to 0.
    data.m_Samples.erase(data.m_Samples.begin());
    data.UpdateDataRange(0);
    EXPECT_EQ(data.m_DataRange[CCurveData::kEgtMin], 0);
}

// Time and RPM margins follow from the expected values. When stopped, time is 300 + 10 % = 330 and
// RPM is 120000 + 10 % of 115000 = 131500. When recording, both use 20 %, giving 360 and 143000.
// The RPM minimum, 5000 minus the margin, is clamped to 0.
TEST(CurveData, AutoScaleMarginsByMode)
{
    struct SCase {
        bool bRecording;
        SRange time, egt, rpm;
    };
    // Extremes: time 0..300 s, EGT 20..650, RPM 5000..120000.
    const SCase cases[] = {
        // EGT: 20 - (int)(0.05 * 630) = -11 -> 0; 650 + 31 = 681.
        {false, {0, 330}, {0, 681}, {0, 131500}},
        // EGT: 20 - 157 -> 0; 650 + (int)157.5.
        {true, {0, 360}, {0, 807}, {0, 143000}},
    };
    for (const SCase& c : cases) {
        CCurveData data;
        data.m_DataRange = {0, 300, 20, 650, 5000, 120000, 10, 1000};
        data.m_bLiveRecording = c.bRecording;
        CAxis time, egt, rpm;
        data.AutoScaleAxes(time, egt, rpm);
        EXPECT_EQ(RangeOf(time), c.time) << "recording " << c.bRecording;
        EXPECT_EQ(RangeOf(egt), c.egt) << "recording " << c.bRecording;
        EXPECT_EQ(RangeOf(rpm), c.rpm) << "recording " << c.bRecording;
    }
}

TEST(CurveData, RefreshAxesWhenStopped)
{
    CCurveData data;
    data.m_Samples = {Sample(0, 20, 0, " 60%", 7400), Sample(300000, 650, 120000, "100%", 8000)};
    data.UpdateDataRange(0);
    // Without m_bHasCurve the call leaves every axis untouched, so EGT keeps its default 0..0.
    EXPECT_FALSE(data.RefreshAxes(true)); // no curve yet: nothing happens
    EXPECT_EQ(RangeOf(data.m_EgtAxis), (SRange{0, 0}));

    data.m_bHasCurve = true;
    EXPECT_FALSE(data.RefreshAxes(false));
    // The minima start at 0: EGT 0..650 + (int)(0.05 * 650).
    EXPECT_EQ(RangeOf(data.m_EgtAxis), (SRange{0, 682}));
    // These expected values match voltage 8000 + 20 % = 9600 and throttle 100 + 3 % = 103.
    EXPECT_EQ(RangeOf(data.m_ThrottleAxis), (SRange{0, 103}));
    EXPECT_EQ(RangeOf(data.m_VoltageAxis), (SRange{0, 9600}));

    // Manual axes keep the user's range; throttle and voltage stay automatic.
    data.m_bManualAxes = 1;
    // The EGT and throttle axes are cleared first. The EGT result of 0..900 can then only come
    // from the stored manual range, and the throttle result of 0..103 only from automatic
    // rescaling.
    data.m_EgtAxis = CAxis{};
    data.m_EgtAxis.m_nMax = 900;
    data.m_ThrottleAxis = CAxis{};
    data.RefreshAxes(false);
    EXPECT_EQ(RangeOf(data.m_EgtAxis), (SRange{0, 900}));
    EXPECT_EQ(RangeOf(data.m_ThrottleAxis), (SRange{0, 103}));
}

// With recording margins applied to the floors: time 30 + 20 % = 36, EGT 300 + 25 % = 375, RPM
// 10000 + 20 % = 12000, voltage 1000 + 30 % = 1300. Throttle stays at 10.
TEST(CurveData, RecordingWidensOnlyWhenDataLeaveTheAxes)
{
    CCurveData data;
    data.m_bHasCurve = true;
    data.m_bLiveRecording = true;
    data.m_Samples = {Sample(0, 20, 0)};
    data.UpdateDataRange(0);
    data.SetAxesToDataRange();
    // A fresh window's first resize forces the recording margins onto the floors.
    EXPECT_TRUE(data.RefreshAxes(true));
    EXPECT_EQ(RangeOf(data.m_TimeAxis), (SRange{0, 36}));
    EXPECT_EQ(RangeOf(data.m_EgtAxis), (SRange{0, 375}));
    EXPECT_EQ(RangeOf(data.m_RpmAxis), (SRange{0, 12000}));
    EXPECT_EQ(RangeOf(data.m_ThrottleAxis), (SRange{0, 10}));
    EXPECT_EQ(RangeOf(data.m_VoltageAxis), (SRange{0, 1300}));

    // EGT 370 and RPM 11000 still fit inside 375 and 12000, so nothing widens and the call returns
    // false.
    data.m_Samples.push_back(Sample(1000, 370, 11000));
    data.UpdateDataRange(1);
    EXPECT_FALSE(data.RefreshAxes(false));

    data.m_Samples.push_back(Sample(2000, 400, 11000));
    data.UpdateDataRange(2);
    EXPECT_TRUE(data.RefreshAxes(false));
    EXPECT_EQ(RangeOf(data.m_EgtAxis), (SRange{0, 500})); // 400 + 25 %
    // With no new data since the last widening, a second refresh reports no change.
    EXPECT_FALSE(data.RefreshAxes(false));

    // Manual axes: only throttle and voltage widen.
    data.m_bManualAxes = 1;
    // EGT 900 is far outside 0..500 but stays put under manual axes. Throttle 100 widens to 105
    // and voltage 9000 widens to 11700 (30 %).
    data.m_Samples.push_back(Sample(3000, 900, 11000, "100%", 9000));
    data.UpdateDataRange(3);
    EXPECT_TRUE(data.RefreshAxes(false));
    EXPECT_EQ(RangeOf(data.m_EgtAxis), (SRange{0, 500}));
    EXPECT_EQ(RangeOf(data.m_ThrottleAxis), (SRange{0, 105}));
    EXPECT_EQ(RangeOf(data.m_VoltageAxis), (SRange{0, 11700}));
}

// A span from INT32_MIN to INT32_MAX cannot be held in 32 bits. The test expects the EGT minimum
// clamped to 0 and the maximum held at INT32_MAX.
TEST(CurveData, ExtremeRangesDoNotOverflow)
{
    CCurveData data;
    data.m_Samples = {Sample(0, INT32_MIN, INT32_MIN), Sample(INT32_MAX, INT32_MAX, INT32_MAX)};
    data.m_bHasCurve = true;
    data.UpdateDataRange(0);
    data.RefreshAxes(false);
    EXPECT_EQ(data.m_EgtAxis.m_nMin, 0);
    EXPECT_EQ(data.m_EgtAxis.m_nMax, INT32_MAX);
}
