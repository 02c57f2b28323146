// What the sim sends unasked: display frames, the ready pair, 'F' without firmware; and how it
// leaves the line: silence, hang-up.
#include "SimFixture.h"
#include "platform/Ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using EResult = CPcLine::EResult;

std::vector<std::uint8_t> Bytes(const CSimFrameBytes& frame)
{
    return {frame.begin(), frame.end()};
}

using SimStreamTest = SimFixture;

TEST_F(SimStreamTest, FramesFollowTheScriptInOrder)
{
    Connect(Options());
    const auto& script = CRunProfile::ScriptFrames();
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(m_Pc.ReadFrame(frame, 2000));
    const auto pFirst = std::find_if(script.begin(), script.end(), [&](const auto& values) {
        return Bytes(FormatFrame(values)) == frame;
    });
    ASSERT_NE(pFirst, script.end()) << "the first frame is none of the script's";
    std::size_t nIndex = static_cast<std::size_t>(pFirst - script.begin());
    for (int i = 0; i < 5; ++i) {
        nIndex = (nIndex + 1) % script.size();
        ASSERT_TRUE(m_Pc.ReadFrame(frame, 2000));
        EXPECT_EQ(frame, Bytes(FormatFrame(script[nIndex]))) << "frame " << i;
    }
    const auto last = m_pEcu->Status().m_LastFrame;
    ASSERT_TRUE(last.has_value());
    EXPECT_NE(std::find(script.begin(), script.end(), *last), script.end());
}

// At the line's real pace: the ready pair comes every half second or so, always well within
// the 2000 ms that the program allows, between whole frames.
TEST_F(SimStreamTest, ReadyPairComesWithinTheProgramsBudget)
{
    Connect(Options(ESimProfile::Run, true));
    m_Pc.Purge();
    std::uint32_t tLast = GetTickCount32();
    std::uint32_t nLongestGap = 0;
    int nPairs = 0;
    std::uint8_t previous[2] = {}; // the two bytes before the current one
    while (nPairs < 6) {
        std::uint8_t b = 0;
        ASSERT_EQ(m_Pc.ReadByte(b, 2500), EResult::Ok);
        if (previous[1] == CPcLine::kEsc && b == 'K') {
            nLongestGap = std::max(nLongestGap, TicksSince(tLast));
            tLast = GetTickCount32();
            // Every row 1 of the run ends with the voltage's 'V': the pair follows a whole frame.
            if (nPairs > 0) {
                EXPECT_EQ(previous[0], 'V');
            }
            ++nPairs;
        }
        previous[0] = previous[1];
        previous[1] = b;
    }
    EXPECT_LT(nLongestGap, 2000u);
}

TEST_F(SimStreamTest, WithoutFirmwareOnlyFlashReadyIsSent)
{
    CSimOptions options = Options();
    options.m_bFirmware = false;
    Connect(options);
    m_Pc.Purge();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m_Pc.ExpectByte('F', 1000), EResult::Ok) << "byte " << i;
    EXPECT_EQ(m_pEcu->Status().m_nFramesSent, 0);
    EXPECT_FALSE(m_pEcu->Status().m_bHasFirmware);
}

TEST_F(SimStreamTest, EveryByteIsEchoed)
{
    Connect(Options());
    // Bytes that never occur in a frame, so the echo cannot be mistaken for display text.
    for (std::uint8_t b : {0x01, 0x7F, 0xFE}) {
        ASSERT_TRUE(m_Pc.Write(&b, 1));
        std::uint8_t got = 0;
        EResult result = EResult::Ok;
        while ((result = m_Pc.ReadByte(got, 200)) == EResult::Ok && got != b) {
        }
        EXPECT_EQ(result, EResult::Ok) << "no echo of " << int(b);
    }
}

TEST_F(SimStreamTest, SilenceSendsNothingUntilLifted)
{
    CSimOptions options = Options();
    options.m_Faults.push_back({CSimFault::EKind::Silence});
    Connect(options);
    const std::uint8_t b = 0x01;
    ASSERT_TRUE(m_Pc.Write(&b, 1));
    std::uint8_t got = 0;
    EXPECT_EQ(m_Pc.ReadByte(got, 700), EResult::Timeout);

    m_pEcu->SetFaults({});
    std::vector<std::uint8_t> frame;
    EXPECT_TRUE(m_Pc.ReadFrame(frame, 2000));
}

// The link closes and reopens the port whenever it lends it to a device task. The sim keeps
// serving across that, and the closed port leaves no exclusive mode behind: a user without
// administrator rights would otherwise be refused the reopen.
TEST_F(SimStreamTest, PortCanBeClosedAndReopened)
{
    Connect(Options());
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(m_Pc.ReadFrame(frame, 2000));
    m_Pc.Port().Close();

    const int nFd = ::open(m_pEcu->DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(nFd, 0);
    int nExclusive = -1;
    ASSERT_EQ(::ioctl(nFd, TIOCGEXCL, &nExclusive), 0);
    ::close(nFd);
    EXPECT_EQ(nExclusive, 0);

    ASSERT_TRUE(m_Pc.Open(m_pEcu->DevicePath()));
    m_Pc.Purge();
    EXPECT_TRUE(m_Pc.ReadFrame(frame, 2000));
}

enum class EVanish { HangUpCall, HangUpFault, Stop };

class SimVanishTest : public SimFixture, public ::testing::WithParamInterface<EVanish>
{
};

// However the device goes away, the program's read reports it as gone instead of returning
// empty reads for ever.
TEST_P(SimVanishTest, ProgramSeesTheDeviceVanish)
{
    CSimOptions options = Options();
    if (GetParam() == EVanish::HangUpFault)
        options.m_Faults.push_back({CSimFault::EKind::HangUp, -1, 1, 300});
    Connect(options);
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(m_Pc.ReadFrame(frame, 2000));
    if (GetParam() == EVanish::HangUpCall)
        m_pEcu->HangUp();
    else if (GetParam() == EVanish::Stop)
        m_pEcu->Stop();

    const std::uint32_t tStart = GetTickCount32();
    std::uint8_t b = 0;
    EResult result = EResult::Ok;
    while ((result = m_Pc.ReadByte(b, 3000)) == EResult::Ok && TicksSince(tStart) < 3000) {
    }
    EXPECT_EQ(result, EResult::Aborted);
    std::size_t nRead = 0;
    EXPECT_EQ(m_Pc.Port().Read(&b, 1, nRead), IByteStream::EReadResult::Aborted);
}

INSTANTIATE_TEST_SUITE_P(Ways, SimVanishTest,
                         ::testing::Values(EVanish::HangUpCall, EVanish::HangUpFault,
                                           EVanish::Stop));

} // namespace
