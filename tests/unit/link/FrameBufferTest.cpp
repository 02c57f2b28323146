// How the frame buffer keeps, waits for and throws away bytes between reads.
#include "DecoderFixture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// The frame is 38 bytes: three cursor bytes and row 0 in bytes 0 to 18, then a second cursor
// sequence in bytes 19 to 21 and row 1 in bytes 22 to 37.
const Bytes kFrame = DisplayFrame("EGT650\xDF" "C TH: 75%", "112.5rpm Ub12.1V");
const char* const kFrameValues =
    "egt=650 throttle=' 75%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=0";
// These are a fresh packet's defaults, which the live values fall back to when the buffer is
// emptied after a broken frame.
const char* const kResetValues = "egt=0 throttle='----' rpm=0 ubShown=1 ub=0 pumpFp=1 pump=0";

// Copies the half-open range from nFrom up to, but not including, nTo.
Bytes Slice(const Bytes& bytes, std::size_t nFrom, std::size_t nTo)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(nFrom),
                 bytes.begin() + static_cast<std::ptrdiff_t>(nTo));
}

} // namespace

TEST_F(DecoderTest, PartialFrameIsKeptUntilItsLastByteArrives)
{
    // 37 of the 38 bytes stay in the buffer without decoding, and the 38th completes the frame.
    EXPECT_EQ(Pass(Slice(kFrame, 0, 37)).nFrames, 0);
    EXPECT_EQ(m_Decoder.FrameCount(), 37u);
    EXPECT_EQ(Pass(Slice(kFrame, 37, 38)).nFrames, 1);
    EXPECT_EQ(m_Decoder.FrameCount(), 0u);
    EXPECT_EQ(LiveValues(), kFrameValues);
}

TEST_F(DecoderTest, ThirtyEightBytesWithoutMarkerAreThrownAway)
{
    // Once a frame's length has gathered without a marker, the buffer is emptied. The later real
    // frame decodes, so no stale byte stays in front of it.
    Pass(Bytes(37, 'x'));
    EXPECT_EQ(m_Decoder.FrameCount(), 37u);
    Pass(Bytes(1, 'x'));
    EXPECT_EQ(m_Decoder.FrameCount(), 0u);
    EXPECT_EQ(Pass(kFrame).nFrames, 1);
}

TEST_F(DecoderTest, BytesBeforeTheMarkerAreDropped)
{
    // Longer than a frame, and full of near-markers, so only the real marker may count.
    Bytes garbage;
    // Twenty groups of ESC 'C' 0xC0 'K' 0x80 make 100 bytes that look almost like the frame start.
    for (int i = 0; i < 20; ++i)
        garbage.insert(garbage.end(), {kEscByte, 'C', 0xC0, 'K', 0x80});
    EXPECT_EQ(Pass(Concat({garbage, kFrame})).nFrames, 1);
    EXPECT_EQ(m_Decoder.FrameCount(), 0u);
    EXPECT_EQ(LiveValues(), kFrameValues);
}

TEST_F(DecoderTest, WrongSecondCursorSequenceEmptiesTheWholeBuffer)
{
    // Each change breaks the second cursor sequence: a wrong ESC, a wrong 'C', or a row-0 position
    // where row 1 is needed. The ready pair and the good frame read along with it are thrown away
    // too, and the live values go back to the defaults.
    for (const auto& [nOffset, nWrong] :
         {std::pair<std::size_t, std::uint8_t>{19, 'x'}, {20, 'D'}, {21, 0x80}}) {
        SCOPED_TRACE("byte " + std::to_string(nOffset));
        Bytes broken = kFrame;
        broken[nOffset] = nWrong;
        EXPECT_EQ(Pass(Concat({broken, ReadyPair(), kFrame})).nFrames, 0);
        EXPECT_EQ(m_Decoder.FrameCount(), 0u);
        EXPECT_EQ(LiveValues(), kResetValues);
    }
    // A later read decodes normally, so the emptied buffer leaves no trace.
    EXPECT_EQ(Pass(kFrame).nFrames, 1);
}

TEST_F(DecoderTest, DecodesEveryFrameOfOneRead)
{
    Bytes read;
    for (int nEgt = 601; nEgt <= 606; ++nEgt) {
        const std::string row0 = "EGT" + std::to_string(nEgt) + "\xDF" "C TH: 75%";
        read = Concat({read, ReadyPair(), DisplayFrame(row0, "112.5rpm Ub12.1V")});
    }
    // The read must fit, or Pass would take only kBufferSize bytes and leave frames undecoded.
    ASSERT_LE(read.size(), CDisplayDecoder::kBufferSize);
    EXPECT_EQ(Pass(read).nFrames, 6);
    EXPECT_EQ(m_Live.CopyLivePacket().m_nEgt, 606);
}

TEST_F(DecoderTest, ReadNeverTakesMoreThanTheBufferHolds)
{
    const Bytes read(CDisplayDecoder::kBufferSize + 44, 'x');
    // Only kBufferSize bytes are taken, and since they hold no marker, none stay in either buffer.
    EXPECT_EQ(Pass(read).nTaken, CDisplayDecoder::kBufferSize);
    EXPECT_EQ(m_Decoder.FrameCount(), 0u);
    EXPECT_EQ(m_Decoder.TextCount(), 0u);
}

// Every way one read boundary can fall into a stream of frames and ready pairs gives the same
// samples and display as the whole stream at once; so does a stream that arrives byte by byte.
TEST(DecoderSplitTest, FramesSplitAcrossReadsAtEveryOffset)
{
    const Bytes stream = Concat({ReadyPair(), DisplayFrame("EGT640\xDF" "C TH: 70%", "110.0rpm FP5.55V"),
                                 ReadyPair(), DisplayFrame("EGT645\xDF" "C TH: 72%", "111.0rpm EX2.34V"),
                                 ReadyPair(), kFrame, ReadyPair()});
    const std::string expectedRow0 = "EGT650\xB0" "C TH: 75%";
    const std::string expectedRow1 = "112.5rpm Ub12.1V";

    // The expected values come from different frames. The battery voltage and flags come from the
    // last frame, while pump=2340 is kept from the earlier EX frame.
    auto check = [&](CLiveData& live, int nFrames) {
        EXPECT_EQ(nFrames, 3);
        EXPECT_EQ(Describe(live.CopyLivePacket()),
                  "egt=650 throttle=' 75%' rpm=112500 ubShown=1 ub=12100 pumpFp=0 pump=2340");
        const CLiveData::DisplayText text = live.CopyDisplayText();
        EXPECT_EQ(std::string(text[0].data(), 16), expectedRow0);
        EXPECT_EQ(std::string(text[1].data(), 16), expectedRow1);
    };

    // nSplit runs from 0 to the full size inclusive, so an empty first read and an empty second
    // read are both covered.
    for (std::size_t nSplit = 0; nSplit <= stream.size(); ++nSplit) {
        SCOPED_TRACE("split at " + std::to_string(nSplit));
        CDisplayDecoder decoder;
        CLiveData live;
        int nFrames = RunReadingPass(decoder, live, stream.data(), nSplit).nFrames;
        nFrames += RunReadingPass(decoder, live, stream.data() + nSplit, stream.size() - nSplit).nFrames;
        check(live, nFrames);
    }

    CDisplayDecoder decoder;
    CLiveData live;
    int nFrames = 0;
    for (std::uint8_t b : stream)
        nFrames += RunReadingPass(decoder, live, &b, 1).nFrames;
    check(live, nFrames);
}
