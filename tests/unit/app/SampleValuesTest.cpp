/*
 * Tests FormatSampleValues, which turns one sample and a running count into six display texts:
 * time, EGT, rpm, throttle, voltage and the count.
 */
#include "app/SampleValues.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CEcuPacket Sample(int nTime, int nEgt, const char* pThrottle, int nRpm, int nUb, int nPump,
                  bool bUbShown, bool bPumpFp)
{
    CEcuPacket sample;
    sample.m_nTime = nTime;
    sample.m_nEgt = nEgt;
    // Exactly four throttle bytes are copied with no terminator, so each throttle text given here
    // has four characters.
    std::memcpy(sample.m_szThrottle, pThrottle, 4);
    sample.m_nRpm = nRpm;
    sample.m_nUb = nUb;
    sample.m_nPump = nPump;
    sample.m_bUbShown = bUbShown;
    sample.m_bPumpFp = bPumpFp;
    return sample;
}

} // namespace

TEST(SampleValuesTest, FormatsEachPane)
{
    struct SCase { CEcuPacket sample; long long nCount; CSampleValueTexts expected; };
    // Traced from the cases: time 12345 gives "12.3s"; rpm 112499 gives "112000" while 112500 and
    // 500 stay as they are and 499 gives "0"; with the battery voltage hidden, pump 2340 shows as
    // "EX  2.34V", or with FP once the pump flag is set.
    const SCase cases[] = {
        {Sample(12345, 650, " 75%", 112500, 12100, 0, true, true), 42,
         {"12.3s", "EGT 650\u00B0C", "112500 rpm", "Throttle:  75%", "Ub 12.1V", "#42"}},
        {Sample(0, 0, "----", 112499, 0, 2340, false, false), 1,
         {" 0.0s", "EGT 0\u00B0C", "112000 rpm", "Throttle: ----", "EX  2.34V", "#1"}},
        {Sample(987654, 1024, "100%", 499, 0, 12340, false, true), 720000,
         {"987.7s", "EGT 1024\u00B0C", "0 rpm", "Throttle: 100%", "FP 12.34V", "#720000"}},
        // The pump flags do not matter while the battery voltage is shown.
        {Sample(50, 20, "  5%", 500, 9600, 5000, true, false), 0,
         {" 0.1s", "EGT 20\u00B0C", "500 rpm", "Throttle:   5%", "Ub  9.6V", "#0"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(FormatSampleValues(c.sample, c.nCount, true), c.expected) << c.expected[0].toStdString();
}

TEST(SampleValuesTest, WithoutValuesOnlyTheCountShows)
{
    // With the third argument false, every value text is empty and only the count remains.
    const CSampleValueTexts texts =
        FormatSampleValues(Sample(1000, 650, " 75%", 100000, 12000, 0, true, true), 17, false);
    const CSampleValueTexts expected{"", "", "", "", "", "#17"};
    EXPECT_EQ(texts, expected);
}
