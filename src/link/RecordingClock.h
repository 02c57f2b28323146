#pragma once
#include "link/EcuPacket.h"
#include "platform/Ticks.h"

#include <cstdint>

// Stamps the samples of a recording: the first one appended gets time 0, every later one the
// milliseconds since it (32-bit wrapping tick arithmetic).
class CRecordingClock
{
public:
    // Call for each sample in the order they are appended; `bFirst` when the recording holds
    // no sample yet.
    void Stamp(CEcuPacket& sample, bool bFirst)
    {
        const std::uint32_t nNow = GetTickCount32();
        if (bFirst)
            m_dwStartTick = nNow;
        sample.m_nTime = static_cast<std::int32_t>(nNow - m_dwStartTick);
    }

    void Start() { m_dwStartTick = GetTickCount32(); }

private:
    std::uint32_t m_dwStartTick = 0;
};
