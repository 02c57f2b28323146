// The sim's display against the program's own decoder: what the sim says it showed is what the
// link reads from the line.
#include "PcLine.h"
#include "link/DisplayDecoder.h"
#include "link/LiveData.h"
#include "sim/RunProfile.h"
#include "sim/SimulatedEcu.h"

#include <gtest/gtest.h>

namespace {

using EVoltage = CSimFrameValues::EVoltage;

// The link multiplies the decimal field by 1000 in binary floating point and truncates, so a
// shown "65.1" may come out as 65099: one unit below the value shown, never more.
void ExpectThousandths(std::int32_t nDecoded, int nShown)
{
    EXPECT_TRUE(nDecoded == nShown || nDecoded == nShown - 1) << nDecoded << " for " << nShown;
}

void ExpectDecodedAs(const CEcuPacket& packet, const CSimFrameValues& values)
{
    EXPECT_EQ(packet.m_nEgt, values.m_nEgt);
    EXPECT_EQ(packet.GetThrottleText(), values.ThrottleText());
    ExpectThousandths(packet.m_nRpm, values.m_nRpm);
    EXPECT_EQ(packet.m_bUbShown != 0, values.m_eVoltage == EVoltage::Ub);
    if (values.m_eVoltage == EVoltage::Ub) {
        ExpectThousandths(packet.m_nUb, values.m_nMillivolts);
    } else {
        ExpectThousandths(packet.m_nPump, values.m_nMillivolts);
        EXPECT_EQ(packet.m_bPumpFp != 0, values.m_eVoltage == EVoltage::Fp);
    }
}

// Every frame of a whole run, decoded one by one.
TEST(SimDecoderTest, EveryFrameOfARunDecodesToTheValuesShown)
{
    const CRunProfile profile(ESimProfile::Run);
    CDisplayDecoder decoder;
    CLiveData live;
    int nFrame = 0;
    for (int nMs = 0; nMs < CRunProfile::kRunLengthMs; nMs += CSimulatedEcu::kFramePeriodMs) {
        SCOPED_TRACE(nMs);
        const CSimFrameValues values = profile.ValuesAt(nFrame++, nMs);
        const CSimFrameBytes frame = FormatFrame(values);
        ASSERT_EQ(decoder.Feed(frame.data(), frame.size()), frame.size());
        CEcuPacket decoded;
        bool bChanged = false;
        ASSERT_TRUE(decoder.ParseRecord(live, decoded, bChanged));
        ExpectDecodedAs(decoded, values);
    }
}

// Through the line, with ready pairs in between: the last value the link decoded is the last
// frame the sim reports as sent.
TEST(SimDecoderTest, StreamReadThroughTheSerialPortDecodesToTheLastFrameSent)
{
    CSimOptions options;
    options.m_eProfile = ESimProfile::Script;
    options.m_bPacing = false;
    CSimulatedEcu ecu(options);
    std::string strError;
    ASSERT_TRUE(ecu.Start(strError)) << strError;
    CPcLine pc;
    ASSERT_TRUE(pc.Open(ecu.DevicePath()));
    CDisplayDecoder decoder;
    CLiveData live;
    int nDecoded = 0;
    CEcuPacket decoded;
    while (nDecoded < 6) {
        std::size_t nRead = 0;
        ASSERT_EQ(pc.Port().Read(decoder.FrameFreeSpace(), decoder.FrameFreeCount(), nRead),
                  IByteStream::EReadResult::Ok);
        decoder.CommitRead(nRead);
        bool bChanged = false;
        while (decoder.ParseRecord(live, decoded, bChanged))
            ++nDecoded;
    }
    // Silence the sim, then take in what is still on the line until it stays empty.
    ecu.SetFaults({{CSimFault::EKind::Silence}});
    int nEmptyReads = 0;
    while (nEmptyReads < 3) {
        std::size_t nRead = 0;
        ASSERT_EQ(pc.Port().Read(decoder.FrameFreeSpace(), decoder.FrameFreeCount(), nRead),
                  IByteStream::EReadResult::Ok);
        nEmptyReads = nRead == 0 ? nEmptyReads + 1 : 0;
        decoder.CommitRead(nRead);
        bool bChanged = false;
        while (decoder.ParseRecord(live, decoded, bChanged)) {
        }
    }
    const auto last = ecu.Status().m_LastFrame;
    ASSERT_TRUE(last.has_value());
    ExpectDecodedAs(decoded, *last);
}

} // namespace
