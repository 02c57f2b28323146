// Commands at the line's real pace: the version query of each brand, and the display stream
// that holds still for a command and resumes after it.
#include "SimFixture.h"
#include "sim/SimBrand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using EResult = CPcLine::EResult;

// Brand 0 is the unit whose answer carries no known marker.
class SimVersionTest : public SimFixture, public ::testing::WithParamInterface<int>
{
};

std::string Lower(std::string strText)
{
    std::transform(strText.begin(), strText.end(), strText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strText;
}

// The program's query: a byte that is not 'F' (so there is firmware), the ready pair, ESC 'I'
// with clean echoes, then 16 bytes within a second that carry the brand's marker.
TEST_P(SimVersionTest, AnswersTheQueryWithItsBrandMarker)
{
    CSimOptions options = Options(ESimProfile::Run, true);
    options.m_nBrand = GetParam();
    Connect(options);
    m_Pc.Purge();
    EXPECT_EQ(m_Pc.ExpectByte('F', 1000), EResult::Other);
    ASSERT_EQ(m_Pc.WaitForReady(), EResult::Ok);
    ASSERT_TRUE(m_Pc.SendCommand('I'));
    std::string strAnswer;
    for (int i = 0; i < 16; ++i) {
        std::uint8_t b = 0;
        ASSERT_EQ(m_Pc.ReadByte(b, 1000), EResult::Ok) << "answer byte " << i;
        strAnswer += static_cast<char>(b);
    }
    const auto expected = SimVersionAnswer(GetParam());
    EXPECT_EQ(strAnswer, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(strAnswer.find('\0'), std::string::npos);

    const bool bBrand2 = strAnswer.find("VxH") != std::string::npos;
    const bool bBrand1 = strAnswer.find("Vx.") != std::string::npos;
    const bool bBrand3 = strAnswer.find("VxD") != std::string::npos;
    const bool bBrand4 = Lower(strAnswer).find("maveltor-box") != std::string::npos;
    const int nFound = bBrand2 ? 2 : bBrand1 ? 1 : bBrand3 ? 3 : bBrand4 ? 4 : 0;
    EXPECT_EQ(nFound, GetParam()) << strAnswer;
    EXPECT_EQ(m_pEcu->Status().m_nVersionAnswers, 1);
}

INSTANTIATE_TEST_SUITE_P(Brands, SimVersionTest,
                         ::testing::Range(0, kSimBrandCount));

using SimCommandTest = SimFixture;

// Between ESC and the end of the command nothing but echoes and the answer comes back; after a
// second without the command letter the display comes back by itself.
TEST_F(SimCommandTest, StreamHoldsForACommandAndResumesAfterSilence)
{
    Connect(Options(ESimProfile::Script, true));
    ASSERT_EQ(m_Pc.WaitForReady(), EResult::Ok);
    ASSERT_TRUE(m_Pc.WriteEchoed(CPcLine::kEsc));
    std::uint8_t b = 0;
    EXPECT_EQ(m_Pc.ReadByte(b, 700), EResult::Timeout) << "display byte " << int(b);
    std::vector<std::uint8_t> frame;
    EXPECT_TRUE(m_Pc.ReadFrame(frame, 2000));
}

// The program gives up on a command whose echo went missing and waits for the next ready pair,
// with 2000 ms to spare; the sim must not stay quiet that long.
TEST_F(SimCommandTest, AfterALostCommandEchoTheRetryGetsThrough)
{
    CSimOptions options = Options(ESimProfile::Run, true);
    options.m_Faults.push_back({CSimFault::EKind::LostEcho});
    Connect(options);
    ASSERT_EQ(m_Pc.WaitForReady(), EResult::Ok);
    EXPECT_FALSE(m_Pc.SendCommand('I'));
    ASSERT_EQ(m_Pc.WaitForReady(), EResult::Ok);
    ASSERT_TRUE(m_Pc.SendCommand('I'));
    std::uint8_t b = 0;
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(m_Pc.ReadByte(b, 1000), EResult::Ok) << "answer byte " << i;
}

TEST_F(SimCommandTest, UnknownCommandIsEchoedAndTheStreamGoesOn)
{
    Connect(Options(ESimProfile::Script, true));
    ASSERT_EQ(m_Pc.WaitForReady(), EResult::Ok);
    ASSERT_TRUE(m_Pc.SendCommand('Z'));
    std::vector<std::uint8_t> frame;
    EXPECT_TRUE(m_Pc.ReadFrame(frame, 1000));
}

} // namespace
