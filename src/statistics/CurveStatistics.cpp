/*
 * Computes the figures of a run from recorded samples in a single pass, and formats durations.
 * Samples outside the chosen time window are skipped. The first sample inside it sets the maxima
 * and the start time. Each later sample adds the gap since its predecessor to the hot time when
 * that predecessor was above the limit.
 */
#include "statistics/CurveStatistics.h"

#include <algorithm>
#include <cstdio>

SCurveStatistics ComputeCurveStatistics(const std::vector<CEcuPacket>& samples,
                                        std::int64_t nFromMs, std::int64_t nToMs)
{
    SCurveStatistics stats;
    const CEcuPacket* pPrevious = nullptr;
    std::int64_t nFirstTime = 0;
    for (const CEcuPacket& s : samples) {
        if (s.m_nTime < nFromMs || s.m_nTime > nToMs)
            continue;
        if (!pPrevious) {
            nFirstTime = s.m_nTime;
            stats.nMaxEgt = s.m_nEgt;
            stats.nMaxEgtTimeMs = s.m_nTime;
            stats.nMaxRpm = s.m_nRpm;
        } else {
            const std::int64_t nSpan = std::int64_t(s.m_nTime) - pPrevious->m_nTime;
            // Example: a sample at 1000 ms with 850 °C followed by one at 1500 ms adds 500 ms. A
            // sample's own heat counts only once a later sample closes its interval, so the last
            // sample adds nothing.
            if (nSpan > 0 && pPrevious->m_nEgt > SCurveStatistics::kHotEgt)
                stats.nHotTimeMs += nSpan;
        }
        if (s.m_nEgt > stats.nMaxEgt) {
            stats.nMaxEgt = s.m_nEgt;
            stats.nMaxEgtTimeMs = s.m_nTime;
        }
        stats.nMaxRpm = std::max(stats.nMaxRpm, s.m_nRpm);
        // Kept as a maximum, so a later sample with an earlier time does not shrink the run time.
        stats.nRunTimeMs = std::max<std::int64_t>(stats.nRunTimeMs, s.m_nTime - nFirstTime);
        ++stats.nSamples;
        pPrevious = &s;
    }
    return stats;
}

std::string FormatRunTime(std::int64_t nMs)
{
    const char* pSign = nMs < 0 ? "-" : "";
    // Example: 3723456 ms gives 37234 tenths, shown as 1:02:03.4; the hours are not padded.
    const std::int64_t nTenths = (nMs < 0 ? -nMs : nMs) / 100;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld:%02lld:%02lld.%lld", pSign,
                  static_cast<long long>(nTenths / 36000),
                  static_cast<long long>(nTenths / 600 % 60),
                  static_cast<long long>(nTenths / 10 % 60), static_cast<long long>(nTenths % 10));
    return text;
}
