// Flash reception: entering the flash mode, a whole image, and resynchronisation after faults.
#include "SimFixture.h"
#include "sim/SimBrand.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using EResult = CPcLine::EResult;

std::vector<std::uint8_t> RandomImage(unsigned nSeed)
{
    // A fixed seed gives the same image on every run; each generator output is cut to its low
    // byte.
    std::mt19937 random(nSeed);
    std::vector<std::uint8_t> image(CSimulatedEcu::kImageSize);
    for (auto& b : image)
        b = static_cast<std::uint8_t>(random());
    return image;
}

// Holds the steps shared by the flash tests: entering flash mode and checking the stored result.
class SimFlashTest : public SimFixture
{
protected:
    // The program's start of the flash mode: ready pair, ESC 'B', the start word with its
    // echoes, then (after discarding its input) 'F' within a second.
    EResult EnterFlashMode(const std::string& strWord)
    {
        // Every step before the last maps its failure to Failed, so Timeout or Other can only come
        // from the wait for 'F'. AnotherBrandsStartWordLeavesTheFirmwareRunning expects exactly
        // that Timeout.
        if (m_Pc.WaitForReady() != EResult::Ok || !m_Pc.SendCommand('B'))
            return EResult::Failed;
        if (!m_Pc.Write(strWord))
            return EResult::Failed;
        for (char c : strWord)
            if (m_Pc.ExpectByte(static_cast<std::uint8_t>(c), 200) != EResult::Ok)
                return EResult::Failed;
        // Drops display bytes and echoes still queued, so the next byte read must be the 'F'.
        m_Pc.Purge();
        return m_Pc.ExpectByte('F', 1000);
    }

    void ExpectImageStored(const std::vector<std::uint8_t>& image)
    {
        EXPECT_EQ(m_pEcu->FlashedImage(), image);
        // The last pass must have brought all kFlashBlocks blocks, and exactly one flash may have
        // completed.
        const CSimStatus status = m_pEcu->Status();
        EXPECT_TRUE(status.m_bHasFirmware);
        EXPECT_EQ(status.m_nFlashesCompleted, 1);
        EXPECT_EQ(status.m_nFlashBlocksInPass, CSimulatedEcu::kFlashBlocks);
    }
};

class SimFlashBrandTest : public SimFlashTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SimFlashBrandTest, TakesAWholeImageAfterTheStartWordAndRunsIt)
{
    CSimOptions options = Options();
    options.m_nBrand = GetParam();
    Connect(options);
    ASSERT_EQ(EnterFlashMode(SimStartWord(GetParam())), EResult::Ok);
    // Entering flash mode already clears the firmware flag, before any block arrives.
    EXPECT_FALSE(m_pEcu->Status().m_bHasFirmware);

    const auto image = RandomImage(GetParam());
    int nFailures = 0;
    // No failures are allowed, so the first pass must succeed.
    ASSERT_TRUE(m_Pc.TransferImage(image, 0, nFailures));
    ExpectImageStored(image);
    std::vector<std::uint8_t> frame;
    EXPECT_TRUE(m_Pc.ReadFrame(frame, 2000)) << "the new firmware does not run";
}

INSTANTIATE_TEST_SUITE_P(Brands, SimFlashBrandTest, ::testing::Values(1, 2, 3, 4));

TEST_F(SimFlashTest, WithoutFirmwareTakesTheImageAfterItsOwnReadyByte)
{
    CSimOptions options = Options();
    options.m_bFirmware = false;
    Connect(options);
    // Without firmware no command is needed; the sim's own 'F' must be the next byte after the
    // purge.
    m_Pc.Purge();
    ASSERT_EQ(m_Pc.ExpectByte('F', 1000), EResult::Ok);
    const auto image = RandomImage(7);
    int nFailures = 0;
    ASSERT_TRUE(m_Pc.TransferImage(image, 0, nFailures));
    ExpectImageStored(image);
}

TEST_F(SimFlashTest, AnotherBrandsStartWordLeavesTheFirmwareRunning)
{
    CSimOptions options = Options();
    options.m_nBrand = 2;
    Connect(options);
    // Every letter is echoed, but no 'F' follows; the display comes back after a quiet second.
    EXPECT_EQ(EnterFlashMode(SimStartWord(1)), EResult::Timeout);
    EXPECT_TRUE(m_pEcu->Status().m_bHasFirmware);
    std::vector<std::uint8_t> frame;
    EXPECT_TRUE(m_Pc.ReadFrame(frame, 2000));
}

struct CFaultCase
{
    const char* pName;
    CSimFault::EKind eKind;
    int nBlock;
};

class SimFlashResyncTest : public SimFlashTest, public ::testing::WithParamInterface<CFaultCase>
{
};

// One fault in one block: the program's pass fails, the sim sends 'F' after the silence that
// follows, and the second pass from block 0 brings the whole image.
TEST_P(SimFlashResyncTest, RestartsFromBlockZeroAfterAFailedBlock)
{
    CSimOptions options = Options();
    options.m_bFirmware = false;
    // The fault hits the case's block once, so only the first pass fails. Five allowed failures
    // leave room, but exactly one restart is expected.
    options.m_Faults.push_back({GetParam().eKind, GetParam().nBlock, 1});
    Connect(options);
    m_Pc.Purge();
    ASSERT_EQ(m_Pc.ExpectByte('F', 1000), EResult::Ok);

    const auto image = RandomImage(11);
    int nFailures = 0;
    ASSERT_TRUE(m_Pc.TransferImage(image, 5, nFailures));
    EXPECT_EQ(nFailures, 1);
    EXPECT_EQ(m_pEcu->Status().m_nFlashResyncs, 1);
    ExpectImageStored(image);
}

// The name generator turns each case's pName into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, SimFlashResyncTest,
    ::testing::Values(CFaultCase{"LostEcho", CSimFault::EKind::LostEcho, 500},
                      CFaultCase{"WrongEcho", CSimFault::EKind::WrongEcho, 0},
                      CFaultCase{"MissingAck", CSimFault::EKind::MissingAck, 7},
                      CFaultCase{"WrongAck", CSimFault::EKind::WrongAck, 991}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(SimFlashTest, DropOutStopsAnsweringAfterTheGivenBlocks)
{
    CSimOptions options = Options();
    options.m_bFirmware = false;
    options.m_Faults.push_back({CSimFault::EKind::DropOut, 10});
    Connect(options);
    m_Pc.Purge();
    ASSERT_EQ(m_Pc.ExpectByte('F', 1000), EResult::Ok);

    int nFailures = 0;
    // After the drop-out the first pass fails and nFailures becomes 1. The wait for 'F' then
    // fails, so no second pass is tried.
    EXPECT_FALSE(m_Pc.TransferImage(RandomImage(3), 5, nFailures));
    EXPECT_EQ(nFailures, 1) << "no 'F' may follow a drop-out";
    // The sim must have counted exactly the ten blocks before its drop-out, across all passes.
    EXPECT_EQ(m_pEcu->Status().m_nFlashBlocksTotal, 10);
    EXPECT_TRUE(m_pEcu->FlashedImage().empty());
}

} // namespace
