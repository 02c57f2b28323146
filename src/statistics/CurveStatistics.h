#pragma once
#include "link/EcuPacket.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// What a pilot asks of a run: how long it lasted, how hot and how fast the turbine got, and how
// long it ran above kHotEgt. Each sample's values count until the next sample arrives.
struct SCurveStatistics {
    static constexpr std::int32_t kHotEgt = 800; // °C

    std::size_t nSamples = 0;      // samples in the range; the rest is 0 without any
    std::int64_t nRunTimeMs = 0;   // from the first to the last of them
    std::int32_t nMaxEgt = 0;      // °C
    std::int32_t nMaxEgtTimeMs = 0; // the first sample that reached it
    std::int32_t nMaxRpm = 0;
    std::int64_t nHotTimeMs = 0;   // above kHotEgt
};

// The figures of the samples whose times lie in [nFromMs, nToMs]; by default all of them.
// Times that go backwards (a damaged file) add no time.
SCurveStatistics ComputeCurveStatistics(
    const std::vector<CEcuPacket>& samples,
    std::int64_t nFromMs = std::numeric_limits<std::int64_t>::min(),
    std::int64_t nToMs = std::numeric_limits<std::int64_t>::max());

// A duration or time as "h:mm:ss.s", truncated to tenths.
std::string FormatRunTime(std::int64_t nMs);
