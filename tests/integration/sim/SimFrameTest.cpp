// The display frames the sim draws, checked byte for byte against the display layout, and the
// fault settings that ecusim takes.
#include "sim/RunProfile.h"
#include "sim/SimFrame.h"
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using EVoltage = CSimFrameValues::EVoltage;

// Copies the 16 row bytes one to one, high bytes included, so rows compare with the literals
// below.
std::string Text(const std::array<std::uint8_t, 16>& row)
{
    return std::string(row.begin(), row.end());
}

CSimFrameValues Values(int nEgt, bool bGas, int nThrottle, int nRpm, EVoltage eVoltage,
                       int nMillivolts)
{
    CSimFrameValues values;
    values.m_nEgt = nEgt;
    values.m_bGasLabel = bGas;
    values.m_Throttle = ThrottleChars(nThrottle);
    values.m_nRpm = nRpm;
    values.m_eVoltage = eVoltage;
    values.m_nMillivolts = nMillivolts;
    return values;
}

struct CRowCase
{
    CSimFrameValues values;
    const char* pRow0;
    const char* pRow1;
};

class FormatRowsTest : public ::testing::TestWithParam<CRowCase>
{
};

TEST_P(FormatRowsTest, RowsSitAtTheirDisplayPositions)
{
    const CRowCase& c = GetParam();
    EXPECT_EQ(Text(FormatRow0(c.values)), c.pRow0);
    EXPECT_EQ(Text(FormatRow1(c.values)), c.pRow1);
}

// A four-digit temperature takes the place of the C in row 0. Rpm shows in thousands with one
// decimal, right-aligned, so 9500 gives "  9.5". Ub shows one decimal and pads below 10 V. The
// pump labels show two decimals, and at 10000 mV the two-letter FP gives way to F so the value
// gets its extra digit, as the last two cases show.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FormatRowsTest,
    ::testing::Values(
        CRowCase{Values(650, false, 75, 112500, EVoltage::Ub, 12100), "EGT650\xDF" "C TH: 75%",
                 "112.5r\xF0m Ub12.1V"},
        CRowCase{Values(1020, false, 100, 121000, EVoltage::Fp, 12340), "EGT1020\xDF TH:100%",
                 "121.0r\xF0m F12.34V"},
        CRowCase{Values(85, true, 0, 9500, EVoltage::Fp, 2340), "EGT 85\xDF" "C GAS  0%",
                 "  9.5r\xF0m FP2.34V"},
        CRowCase{Values(22, false, 5, 0, EVoltage::Ex, 2340), "EGT 22\xDF" "C TH:  5%",
                 "  0.0r\xF0m EX2.34V"},
        CRowCase{Values(999, false, 50, 38200, EVoltage::Ub, 9800), "EGT999\xDF" "C TH: 50%",
                 " 38.2r\xF0m Ub 9.8V"},
        CRowCase{Values(600, false, 50, 80000, EVoltage::Fp, 9990), "EGT600\xDF" "C TH: 50%",
                 " 80.0r\xF0m FP9.99V"},
        CRowCase{Values(600, false, 50, 80000, EVoltage::Fp, 10000), "EGT600\xDF" "C TH: 50%",
                 " 80.0r\xF0m F10.00V"}));

TEST(FormatFrameTest, FrameIsCursorRowCursorRow)
{
    const CSimFrameValues values = Values(650, false, 75, 112500, EVoltage::Ub, 12100);
    const CSimFrameBytes frame = FormatFrame(values);
    const auto row0 = FormatRow0(values);
    const auto row1 = FormatRow1(values);
    // The frame is 38 bytes: a cursor command, row 0 in bytes 3 to 18, a second cursor command
    // differing only in its third byte, then row 1 in bytes 22 to 37.
    EXPECT_EQ(frame[0], 27);
    EXPECT_EQ(frame[1], 'C');
    EXPECT_EQ(frame[2], 0x80);
    EXPECT_TRUE(std::equal(row0.begin(), row0.end(), frame.begin() + 3));
    EXPECT_EQ(frame[19], 27);
    EXPECT_EQ(frame[20], 'C');
    EXPECT_EQ(frame[21], 0xC0);
    EXPECT_TRUE(std::equal(row1.begin(), row1.end(), frame.begin() + 22));
}

bool AllOf(const std::string& strField, const char* pAllowed)
{
    // An empty field passes, since find_first_not_of then finds nothing.
    return strField.find_first_not_of(pAllowed) == std::string::npos;
}

// Every frame of a whole run keeps to the positions the program decodes, and the run passes
// through its phases: standstill, start with the "GAS" label, full throttle, pump voltages on
// both labels and above 10 V.
TEST(RunProfileTest, WholeRunKeepsTheLayoutAndVisitsEveryPhase)
{
    const CRunProfile profile(ESimProfile::Run);
    bool bGas = false, bFullThrottle = false, bFp = false, bEx = false, bPumpAbove10 = false;
    int nMaxRpm = 0;
    int nMaxEgt = 0;
    int nFrame = 0;
    // One frame per 200 ms step; frame number and time advance together because ValuesAt takes
    // both.
    for (int nMs = 0; nMs < CRunProfile::kRunLengthMs; nMs += 200, ++nFrame) {
        SCOPED_TRACE(nMs);
        const CSimFrameValues values = profile.ValuesAt(nFrame, nMs);
        // Bit 7 cleared, as the decoder reads the rows.
        std::string r0 = Text(FormatRow0(values));
        std::string r1 = Text(FormatRow1(values));
        for (char& c : r0)
            c = static_cast<char>(c & 0x7F);
        for (char& c : r1)
            c = static_cast<char>(c & 0x7F);

        EXPECT_EQ(r0.substr(0, 3), "EGT");
        // With four digits, the masked byte after them sits at 7 and no C fits. With three, the
        // digits are space-padded, and that byte and the C fill positions 6 and 7.
        if (values.m_nEgt >= 1000) {
            EXPECT_TRUE(AllOf(r0.substr(3, 4), "0123456789"));
            EXPECT_EQ(r0[7], '_');
        } else {
            EXPECT_TRUE(AllOf(r0.substr(3, 3), "0123456789 "));
            EXPECT_EQ(r0.substr(6, 2), "_C");
        }
        EXPECT_TRUE(r0.substr(9, 3) == "GAS" || r0.substr(9, 3) == "TH:");
        EXPECT_EQ(r0.substr(12, 4), values.ThrottleText());
        EXPECT_EQ(r1.substr(5, 3), "rpm");
        EXPECT_TRUE(AllOf(r1.substr(0, 5), "0123456789 ."));
        // Rpm is shown in thousands with one decimal, so only multiples of 100 survive formatting
        // unchanged.
        EXPECT_EQ(values.m_nRpm % 100, 0);
        // The limits depend on the label: 99900 mV for Ub and 19000 mV for the pump labels.
        EXPECT_LE(values.m_nMillivolts, values.m_eVoltage == EVoltage::Ub ? 99900 : 19000);

        bGas |= values.m_bGasLabel;
        bFullThrottle |= values.ThrottleText() == "100%";
        bFp |= values.m_eVoltage == EVoltage::Fp;
        bEx |= values.m_eVoltage == EVoltage::Ex;
        // Position 9 reads "F1" only under the one-letter F label, which the layout cases show
        // from 10000 mV on, so this marks a pump voltage of 10 V or more.
        bPumpAbove10 |= r1.substr(9, 2) == "F1";
        nMaxRpm = std::max(nMaxRpm, values.m_nRpm);
        nMaxEgt = std::max(nMaxEgt, values.m_nEgt);
    }
    EXPECT_TRUE(bGas && bFullThrottle && bFp && bEx && bPumpAbove10);
    EXPECT_GT(nMaxRpm, 100000);
    EXPECT_GE(nMaxEgt, 1000);
    // The run must begin and end at standstill; the last call uses the last frame index and the
    // run's last millisecond.
    EXPECT_EQ(profile.ValuesAt(0, 0).m_nRpm, 0);
    EXPECT_EQ(profile.ValuesAt(nFrame - 1, CRunProfile::kRunLengthMs - 1).m_nRpm, 0);
}

TEST(ScriptProfileTest, CyclesThroughTheScriptByFrameNumber)
{
    const CRunProfile profile(ESimProfile::Script);
    const auto& script = CRunProfile::ScriptFrames();
    // Only the frame number picks the entry, cycling modulo the script's length; the millisecond
    // argument changes but must not matter.
    for (int nFrame = 0; nFrame < 10; ++nFrame)
        EXPECT_EQ(profile.ValuesAt(nFrame, nFrame * 777), script[nFrame % script.size()]);
}

TEST(ParseSimFaultTest, ReadsKindAndSettings)
{
    CSimFault fault;
    std::string strError;
    ASSERT_TRUE(ParseSimFault("lost-echo:block=500,count=2", fault, strError)) << strError;
    EXPECT_EQ(fault.m_eKind, CSimFault::EKind::LostEcho);
    EXPECT_EQ(fault.m_nBlock, 500);
    EXPECT_EQ(fault.m_nCount, 2);

    ASSERT_TRUE(ParseSimFault("hang-up:after=3000", fault, strError)) << strError;
    EXPECT_EQ(fault.m_eKind, CSimFault::EKind::HangUp);
    EXPECT_EQ(fault.m_nAfterMs, 3000);

    ASSERT_TRUE(ParseSimFault("silence", fault, strError)) << strError;
    EXPECT_EQ(fault.m_eKind, CSimFault::EKind::Silence);
    // The same fault object held block 500 from the first parse, so a spec without a block must
    // reset it to -1 rather than keep the old value.
    EXPECT_EQ(fault.m_nBlock, -1);
}

TEST(ParseSimFaultTest, RejectsWhatItDoesNotKnowWithAMessage)
{
    // One spec per rule: unknown kind, key without value, negative value, misspelled key, trailing
    // characters after a number, and a colon with nothing after it.
    for (const char* pSpec : {"lost", "lost-echo:block", "lost-echo:block=-1", "wrong-ack:blok=3",
                              "drop-out:block=1x", "silence:"}) {
        CSimFault fault;
        std::string strError;
        EXPECT_FALSE(ParseSimFault(pSpec, fault, strError)) << pSpec;
        // Every rejection must also say why.
        EXPECT_FALSE(strError.empty()) << pSpec;
    }
}

} // namespace
