// Values decoded from whole display frames, and the fallbacks that keep the last value.
#include "CaseName.h"
#include "DecoderFixture.h"

#include <vector>

namespace {

// The degree sign is byte 223; literals are split after it so the next character stays itself.
const char* const kRow0 = "EGT650\xDF" "C TH: 75%";
// Each case decodes this frame first, so every fallback has a known last value to keep.
const Bytes kBaseline = DisplayFrame(kRow0, "112.5rpm Ub12.1V");
const char* const kBaselineValues =
    "egt=650 throttle=' 75%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0";

struct SDecodeCase {
    const char* pName;
    std::vector<Bytes> frames; // decoded one pass each, after the baseline frame
    const char* pExpected;
};

// Speed and voltages are stored scaled by 1000, so "112.5rpm" gives 112500 and "F12.34V" gives
// 12340. F or FP marks the pump voltage with pumpFp 1, EX marks it with pumpFp 0, and Ub or NC
// marks the battery. A voltage above 19 V keeps the last value, while exactly 19.0 is taken.
const SDecodeCase kDecodeCases[] = {
    {"pump voltage of 10 V or more after F",
     {DisplayFrame(kRow0, "112.5rpm F12.34V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=0 ub=12100 pumpFp=1 pump=12340"},
    {"pump voltage under 10 V after FP",
     {DisplayFrame(kRow0, "112.5rpm FP9.87V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=0 ub=12100 pumpFp=1 pump=9870"},
    {"EX pump voltage clears the FP label",
     {DisplayFrame(kRow0, "112.5rpm EX2.34V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=0 ub=12100 pumpFp=0 pump=2340"},
    {"NC label is the battery",
     {DisplayFrame(kRow0, "112.5rpm FP9.87V"), DisplayFrame(kRow0, "112.5rpm NC11.1V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=1 ub=11100 pumpFp=0 pump=9870"},
    {"pump voltage above 19 V keeps the last pump voltage",
     {DisplayFrame(kRow0, "112.5rpm FP9.87V"), DisplayFrame(kRow0, "112.5rpm F19.50V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=0 ub=12100 pumpFp=1 pump=9870"},
    {"battery voltage above 19 V keeps the last battery voltage",
     {DisplayFrame(kRow0, "112.5rpm Ub19.1V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0"},
    {"19.0 V is still taken",
     {DisplayFrame(kRow0, "112.5rpm Ub19.0V")},
     "egt=650 throttle=' 75%' rpm=112500 ubShown=1 ub=19000 pumpFp=0 pump=0"},
    {"unknown voltage label keeps both voltages and the flags",
     {DisplayFrame(kRow0, "112.5rpm Xb13.1V")},
     kBaselineValues},
    {"dashes in the EGT field mean 0",
     {DisplayFrame("EGT---\xDF" "C TH: 75%", "112.5rpm Ub12.1V")},
     "egt=0 throttle=' 75%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0"},
    {"letter in the EGT field keeps the last EGT",
     {DisplayFrame("EGT6O0\xDF" "C TH: 75%", "112.5rpm Ub12.1V")},
     kBaselineValues},
    {"four-digit EGT with the degree sign after it",
     {DisplayFrame("EGT1050\xDF TH: 80%", "112.5rpm Ub12.1V")},
     "egt=1050 throttle=' 80%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0"},
    {"EGT without a degree sign keeps the last EGT",
     {DisplayFrame("EGT700 C TH: 75%", "112.5rpm Ub12.1V")},
     kBaselineValues},
    {"EAT frame updates everything but the EGT",
     {DisplayFrame("EAT700\xDF" "C GAS 50%", "080.0rpm EX2.34V")},
     "egt=650 throttle=' 50%' rpm=80000 ubShown=0 ub=12100 pumpFp=0 pump=2340"},
    {"GAS label carries the throttle too",
     {DisplayFrame("EGT650\xDF" "C GAS100%", "112.5rpm Ub12.1V")},
     "egt=650 throttle='100%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0"},
    {"no throttle label keeps the throttle",
     {DisplayFrame("EGT650\xDF" "C XX: 50%", "112.5rpm Ub12.1V")},
     kBaselineValues},
    {"letter in the speed field keeps the last speed",
     {DisplayFrame(kRow0, "11x.5rpm Ub12.1V")},
     kBaselineValues},
    {"no rpm label keeps the speed",
     {DisplayFrame(kRow0, "099.9RPM Ub12.1V")},
     kBaselineValues},
    {"speed field of spaces is 0",
     {DisplayFrame(kRow0, "     rpm Ub12.1V")},
     "egt=650 throttle=' 75%' rpm=0 ubShown=1 ub=12100 pumpFp=0 pump=0"},
    {"characters with bit 7 set decode as their lower seven bits",
     {DisplayFrame("\xC5\xC7\xD4" "7\xB0" "0\xDF" "C TH: 80%", "\xB1" "12.5rpm Ub12.1V")},
     "egt=700 throttle=' 80%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0"},
};

class FrameDecodingTest : public DecoderTest, public ::testing::WithParamInterface<SDecodeCase>
{
};

} // namespace

TEST_F(DecoderTest, DecodesTheDisplayedValues)
{
    EXPECT_EQ(Pass(kBaseline).nFrames, 1);
    EXPECT_EQ(LiveValues(), kBaselineValues);
}

// Every extra frame must decode in a pass of its own, so each case checks values that were built
// on the frames before it.
TEST_P(FrameDecodingTest, DecodesFromTheLastValues)
{
    ASSERT_EQ(Pass(kBaseline).nFrames, 1);
    for (const Bytes& frame : GetParam().frames)
        ASSERT_EQ(Pass(frame).nFrames, 1);
    EXPECT_EQ(LiveValues(), GetParam().pExpected);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameDecodingTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return CaseName(info.param.pName); });

TEST_F(DecoderTest, FrameOfAnotherScreenIsDroppedAndTheNextWaitsForTheNextPass)
{
    ASSERT_EQ(Pass(kBaseline).nFrames, 1);
    const Bytes other = DisplayFrame("Ready    TH:  0%", "  0.0rpm Ub11.0V");
    const Bytes next = DisplayFrame("EGT700\xDF" "C TH: 80%", "120.0rpm Ub12.0V");

    // The frame that is not a value screen decodes nothing and ends the pass. The whole next frame
    // stays buffered, as FrameCount shows.
    EXPECT_EQ(Pass(Concat({other, next})).nFrames, 0);
    EXPECT_EQ(LiveValues(), kBaselineValues);
    EXPECT_EQ(m_Decoder.FrameCount(), next.size());

    // An empty read is enough to decode the buffered frame.
    EXPECT_EQ(Pass({}).nFrames, 1);
    EXPECT_EQ(LiveValues(), "egt=700 throttle=' 80%' rpm=120000 ubShown=1 ub=12000 pumpFp=0 pump=0");
}

TEST_F(DecoderTest, ReportsAChangeOnlyWhenAValueChanged)
{
    CEcuPacket decoded;
    bool bChanged = false;
    // Feed and ParseRecord are called directly to see bChanged. It is true only when the decoded
    // values differ from the live last packet, which then takes the decoded values.
    m_Decoder.Feed(kBaseline.data(), kBaseline.size());
    ASSERT_TRUE(m_Decoder.ParseRecord(m_Live, decoded, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(Describe(decoded), kBaselineValues);

    m_Decoder.Feed(kBaseline.data(), kBaseline.size());
    ASSERT_TRUE(m_Decoder.ParseRecord(m_Live, decoded, bChanged));
    EXPECT_FALSE(bChanged);

    const Bytes hotter = DisplayFrame("EGT651\xDF" "C TH: 75%", "112.5rpm Ub12.1V");
    m_Decoder.Feed(hotter.data(), hotter.size());
    ASSERT_TRUE(m_Decoder.ParseRecord(m_Live, decoded, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(decoded.m_nEgt, 651);
    EXPECT_EQ(Describe(m_Live.m_LastPacket), Describe(decoded));
}
