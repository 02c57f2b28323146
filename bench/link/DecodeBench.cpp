// Decoding speed of the display stream, fed in reads as the link feeds it: the display mirror,
// then frames until none is left. The line brings 960 bytes/s; decoding should cost nothing.
#include "tests/support/DisplayStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Format(const char* pFormat, auto... values)
{
    char text[32];
    std::snprintf(text, sizeof text, pFormat, values...);
    return text;
}

// The display of one moment of a run. The lower row alternates between the battery and the pump
// voltage, as the ECU does, with the pump label FP or EX.
Bytes RunFrame(int nEgt, int nThrottle, double dKiloRpm, double dUb, double dPump, int nStep)
{
    const std::string row0 = nEgt > 999 ? Format("EGT%4d\xDF TH:%3d%%", nEgt, nThrottle)
                                        : Format("EGT%3d\xDF" "C TH:%3d%%", nEgt, nThrottle);
    std::string row1;
    if (nStep % 2 == 0)
        row1 = Format("%5.1frpm Ub%4.1fV", dKiloRpm, dUb);
    else if (dPump >= 10.0)
        row1 = Format("%5.1frpm F%5.2fV", dKiloRpm, dPump);
    else
        row1 = Format("%5.1frpm %s%4.2fV", dKiloRpm, nStep % 4 == 1 ? "FP" : "EX", dPump);
    return DisplayFrame(row0, row1);
}

// A whole run: start, idle, throttle steps and cool-down, with the ready pair after each frame.
struct SRunStream {
    Bytes bytes;
    int nFrames = 0;
};

SRunStream RunStream()
{
    SRunStream run;
    const int kFrames = 2000;
    for (int nStep = 0; nStep < kFrames; ++nStep) {
        const double dPhase = static_cast<double>(nStep) / kFrames;
        const int nThrottle = dPhase < 0.2 ? 0 : dPhase < 0.8 ? 25 * (1 + nStep / 300 % 4) : 0;
        const double dLoad = nThrottle / 100.0;
        const double dRunning = dPhase < 0.9 ? std::min(1.0, dPhase * 20) : (1.0 - dPhase) * 10;
        const int nEgt = static_cast<int>(20 + dRunning * (450 + 400 * dLoad) + nStep % 7);
        const double dKiloRpm = dRunning * (35.0 + 120.0 * dLoad) + (nStep % 10) * 0.1;
        const double dPump = dRunning * (0.8 + 11.0 * dLoad);
        const double dUb = 12.4 - 0.3 * dPhase;
        run.bytes = Concat({run.bytes, RunFrame(nEgt, nThrottle, dKiloRpm, dUb, dPump, nStep),
                            ReadyPair()});
        ++run.nFrames;
    }
    return run;
}

// Read sizes of the benchmark's argument, or random sizes from 1 to 256 for argument 0.
std::vector<std::size_t> ReadSizes(std::int64_t nSize)
{
    if (nSize > 0)
        return {static_cast<std::size_t>(nSize)};
    std::mt19937 random(960);
    std::uniform_int_distribution<std::size_t> size(1, CDisplayDecoder::kBufferSize);
    std::vector<std::size_t> sizes(4096);
    for (std::size_t& n : sizes)
        n = size(random);
    return sizes;
}

int DecodeStream(CDisplayDecoder& decoder, CLiveData& live, const Bytes& stream,
                 const std::vector<std::size_t>& sizes)
{
    int nFrames = 0;
    std::size_t nDone = 0;
    for (std::size_t nRead = 0; nDone < stream.size(); ++nRead) {
        if (nRead == sizes.size())
            nRead = 0;
        const std::size_t nSize = std::min(sizes[nRead], stream.size() - nDone);
        const SReadingPass pass = RunReadingPass(decoder, live, stream.data() + nDone, nSize);
        nDone += pass.nTaken;
        nFrames += pass.nFrames;
    }
    return nFrames;
}

void BM_DecodeDisplayStream(benchmark::State& state)
{
    static const SRunStream run = RunStream();
    const std::vector<std::size_t> sizes = ReadSizes(state.range(0));
    CDisplayDecoder decoder;
    CLiveData live;
    if (DecodeStream(decoder, live, run.bytes, sizes) != run.nFrames) {
        state.SkipWithError("not every frame of the run decoded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeStream(decoder, live, run.bytes, sizes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(run.bytes.size()));
    state.SetItemsProcessed(state.iterations() * run.nFrames);
}

} // namespace

// Argument: bytes per read (0: random sizes from 1 to 256).
BENCHMARK(BM_DecodeDisplayStream)->Arg(0)->Arg(1)->Arg(16)->Arg(40)->Arg(256);
