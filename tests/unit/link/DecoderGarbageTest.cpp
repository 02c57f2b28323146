// Random streams in random reads: the decoder stays inside its buffers, always has room for the
// next read, and finds its way back to clean frames.
#include "DecoderFixture.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

const Bytes kCleanFrame = DisplayFrame("EGT650\xDF" "C TH: 75%", "112.5rpm EX2.34V");

// Garbage that the decoder has to tell apart from its input: random bytes, the bytes that steer
// it (escapes, cursor commands, row markers, the start of "EGT"), whole frames, cut frames and
// frames with one wrong byte.
Bytes RandomStream(std::mt19937& random, std::size_t nSize)
{
    static const std::uint8_t kSteering[] = {kEscByte, 'C', 0x80, 0xC0, 'K', 'E', 'G', 'T', 'A',
                                             0xDF, 0xF0};
    auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    Bytes stream;
    while (stream.size() < nSize) {
        switch (below(5)) {
        case 0:
            stream.push_back(static_cast<std::uint8_t>(below(256)));
            break;
        case 1:
            stream.push_back(kSteering[below(std::size(kSteering))]);
            break;
        case 2:
            stream.insert(stream.end(), kCleanFrame.begin(), kCleanFrame.end());
            break;
        case 3:
            stream.insert(stream.end(), kCleanFrame.begin(),
                          kCleanFrame.begin() + static_cast<std::ptrdiff_t>(below(38)));
            break;
        default: {
            Bytes frame = kCleanFrame;
            frame[below(frame.size())] = static_cast<std::uint8_t>(below(256));
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        }
    }
    return stream;
}

} // namespace

TEST(DecoderGarbageTest, RandomStreamsInRandomReads)
{
    std::mt19937 random(20261212);
    for (int nRound = 0; nRound < 300; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        CDisplayDecoder decoder;
        CLiveData live;
        const Bytes stream = RandomStream(random, 4096);
        std::size_t nDone = 0;
        while (nDone < stream.size()) {
            const std::size_t nRead = std::min<std::size_t>(
                std::uniform_int_distribution<std::size_t>(1, 256)(random), stream.size() - nDone);
            nDone += RunReadingPass(decoder, live, stream.data() + nDone, nRead).nTaken;
            ASSERT_LE(decoder.FrameCount(), CDisplayDecoder::kBufferSize);
            ASSERT_LE(decoder.TextCount(), CDisplayDecoder::kBufferSize);
            ASSERT_GT(decoder.FrameFreeCount(), 0u) << "no room left for the next read";
            const CLiveData::DisplayText text = live.CopyDisplayText();
            ASSERT_EQ(text[0][16], '\0');
            ASSERT_EQ(text[1][16], '\0');
        }

        // Reads that bring nothing work off what the garbage left; then, whatever that was,
        // the second of two clean frames decodes.
        for (int nPass = 0; decoder.FrameCount() >= CDisplayDecoder::kFrameSize; ++nPass) {
            ASSERT_LT(nPass, 8) << "frames left in the buffer are never worked off";
            RunReadingPass(decoder, live, nullptr, 0);
        }
        RunReadingPass(decoder, live, kCleanFrame.data(), kCleanFrame.size());
        ASSERT_EQ(RunReadingPass(decoder, live, kCleanFrame.data(), kCleanFrame.size()).nFrames, 1);
        const CEcuPacket sample = live.CopyLivePacket();
        EXPECT_EQ(sample.m_nEgt, 650);
        EXPECT_EQ(sample.GetThrottleText(), " 75%");
        EXPECT_EQ(sample.m_nRpm, 112500);
        EXPECT_EQ(sample.m_nPump, 2340);
    }
}
