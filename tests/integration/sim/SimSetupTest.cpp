// Setup transfer: reading the stored block with its checksum, writing a new one, and the
// checksum faults on both sides.
#include "SimFixture.h"
#include "platform/Ticks.h"
#include "sim/SimSetup.h"

#include <gtest/gtest.h>

namespace {

using EResult = CPcLine::EResult;

class SimSetupTest : public SimFixture
{
protected:
    // The program's read: ESC 'R', then 16 blocks each answered with ACK (echoed), then the two
    // checksum bytes. Returns false when a byte did not come in time.
    bool ReadSetup(CSimSetupBlock& block, std::uint16_t& nChecksum)
    {
        if (m_Pc.WaitForReady() != EResult::Ok || !m_Pc.SendCommand('R'))
            return false;
        for (std::size_t nOffset = 0; nOffset < block.size(); nOffset += 64) {
            for (std::size_t i = 0; i < 64; ++i)
                if (m_Pc.ReadByte(block[nOffset + i], 200) != EResult::Ok)
                    return false;
            if (!m_Pc.WriteEchoed(CPcLine::kAck))
                return false;
        }
        std::uint8_t high = 0;
        std::uint8_t low = 0;
        if (m_Pc.ReadByte(high, 200) != EResult::Ok || m_Pc.ReadByte(low, 200) != EResult::Ok)
            return false;
        nChecksum = static_cast<std::uint16_t>(high << 8 | low);
        return true;
    }

    // The program's write: ESC 'W', "set", every byte sent alone and echoed, an ACK within
    // 500 ms after each block and after the checksum. Returns what came instead of the last ACK.
    EResult WriteSetup(const CSimSetupBlock& block, std::uint16_t nChecksum)
    {
        if (m_Pc.WaitForReady() != EResult::Ok || !m_Pc.SendCommand('W'))
            return EResult::Failed;
        for (char c : std::string("set"))
            if (!m_Pc.WriteEchoed(static_cast<std::uint8_t>(c)))
                return EResult::Failed;
        for (std::size_t nOffset = 0; nOffset < block.size(); nOffset += 64) {
            for (std::size_t i = 0; i < 64; ++i)
                if (!m_Pc.WriteEchoed(block[nOffset + i]))
                    return EResult::Failed;
            const EResult ack = m_Pc.ExpectByte(CPcLine::kAck, 500);
            if (ack != EResult::Ok)
                return ack;
        }
        if (!m_Pc.WriteEchoed(static_cast<std::uint8_t>(nChecksum >> 8))
            || !m_Pc.WriteEchoed(static_cast<std::uint8_t>(nChecksum & 0xFF)))
            return EResult::Failed;
        return m_Pc.ExpectByte(CPcLine::kAck, 500);
    }

    static CSimSetupBlock Pattern()
    {
        CSimSetupBlock block;
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::uint8_t>(255 - i % 251);
        return block;
    }
};

TEST_F(SimSetupTest, ReadBringsTheStoredBlockAndItsChecksum)
{
    Connect(Options());
    CSimSetupBlock block{};
    std::uint16_t nChecksum = 0;
    ASSERT_TRUE(ReadSetup(block, nChecksum));
    EXPECT_EQ(block, m_pEcu->SetupBlock());
    EXPECT_EQ(block, DefaultSimSetupBlock());
    EXPECT_EQ(nChecksum, SimSetupChecksum(block));
    EXPECT_EQ(m_pEcu->Status().m_nSetupReads, 1);
}

TEST(SimSetupChecksumTest, IsFortyEightPlusTheByteSumModulo65536)
{
    CSimSetupBlock block{};
    EXPECT_EQ(SimSetupChecksum(block), 0x0030);
    block.fill(0xFF);
    EXPECT_EQ(SimSetupChecksum(block), (48 + 1024 * 255) % 65536);
}

TEST_F(SimSetupTest, BadChecksumFaultSpoilsOneReadOnly)
{
    CSimOptions options = Options();
    options.m_Faults.push_back({CSimFault::EKind::BadSetupChecksum});
    Connect(options);
    CSimSetupBlock block{};
    std::uint16_t nChecksum = 0;
    ASSERT_TRUE(ReadSetup(block, nChecksum));
    EXPECT_NE(nChecksum, SimSetupChecksum(block));
    ASSERT_TRUE(ReadSetup(block, nChecksum));
    EXPECT_EQ(nChecksum, SimSetupChecksum(block));
}

TEST_F(SimSetupTest, WriteWithTheRightChecksumIsAcknowledgedAndStored)
{
    Connect(Options());
    const CSimSetupBlock block = Pattern();
    ASSERT_EQ(WriteSetup(block, SimSetupChecksum(block)), EResult::Ok);
    EXPECT_EQ(m_pEcu->SetupBlock(), block);
    EXPECT_EQ(m_pEcu->Status().m_nSetupWrites, 1);

    // What was written is what a read brings back.
    CSimSetupBlock readBack{};
    std::uint16_t nChecksum = 0;
    ASSERT_TRUE(ReadSetup(readBack, nChecksum));
    EXPECT_EQ(readBack, block);
}

TEST_F(SimSetupTest, WriteWithAWrongChecksumIsNeitherAcknowledgedNorStored)
{
    Connect(Options());
    const CSimSetupBlock block = Pattern();
    EXPECT_EQ(WriteSetup(block, SimSetupChecksum(block) + 1), EResult::Timeout);
    EXPECT_EQ(m_pEcu->SetupBlock(), DefaultSimSetupBlock());
    EXPECT_TRUE(m_pEcu->WaitFor(
        [](const CSimStatus& status) { return status.m_nSetupWritesRejected == 1; },
        std::chrono::seconds(2)));
}

TEST_F(SimSetupTest, WithheldBlockAcknowledgementAbandonsTheWrite)
{
    CSimOptions options = Options();
    options.m_Faults.push_back({CSimFault::EKind::MissingAck, 3});
    Connect(options);
    const CSimSetupBlock block = Pattern();
    EXPECT_EQ(WriteSetup(block, SimSetupChecksum(block)), EResult::Timeout);
    EXPECT_EQ(m_pEcu->SetupBlock(), DefaultSimSetupBlock());
    // The program starts over from the ready pair, and the second attempt goes through.
    m_Pc.Purge();
    ASSERT_EQ(WriteSetup(block, SimSetupChecksum(block)), EResult::Ok);
    EXPECT_EQ(m_pEcu->SetupBlock(), block);
}

// Paced at the baud rate the program set: 1026 bytes at 4800 baud cannot arrive in less than
// about 2.1 s (a lower bound only; a slow machine may take longer).
TEST_F(SimSetupTest, ReadIsPacedAtTheLinesBaudRate)
{
    Connect(Options(ESimProfile::Script, true), 4800);
    const std::uint32_t tStart = GetTickCount32();
    CSimSetupBlock block{};
    std::uint16_t nChecksum = 0;
    ASSERT_TRUE(ReadSetup(block, nChecksum));
    EXPECT_GE(TicksSince(tStart), 1026u * 1000 / 480 * 9 / 10);
    EXPECT_EQ(nChecksum, SimSetupChecksum(block));
}

} // namespace
