#pragma once
#include "link/EcuPacket.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Makes room for one more sample of a running recording. A vector that doubles leaves up to
// half of its memory unused in a recording of hours; growing by chunks of an eighth (ten
// minutes at the least) keeps the spare part small at the price of moving the array now and then.
inline void ReserveForAppend(std::vector<CEcuPacket>& samples)
{
    constexpr std::size_t kMinChunk = 25 * 600; // ten minutes at 25 samples a second
    if (samples.size() < samples.capacity())
        return;
    samples.reserve(samples.size() + std::max(kMinChunk, samples.size() / 8));
}
