#pragma once
#include "document/CurveData.h"

#include <cmath>
#include <cstring>

// An 8-hour recording at 25 frames per second (720,000 samples) with plausible values and a
// few markers, for the load, save and drawing benchmarks: EGT and RPM vary with noise on every
// sample, the throttle moves in steps every few seconds, and the shown voltage alternates
// between battery and pump every second as the ECU's display does.
inline void FillEightHourRecording(CCurveData& data)
{
    constexpr int kSamples = 8 * 3600 * 25;
    data.m_Samples.resize(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        CEcuPacket& s = data.m_Samples[i];
        const double t = i / 25.0;
        s.m_nTime = i * 40;
        s.m_nEgt = 550 + static_cast<int>(150 * std::sin(t / 90.0)) + i % 7;
        s.m_nRpm = 80000 + static_cast<int>(40000 * std::sin(t / 300.0)) + (i % 13) * 50;
        static const char* const kThrottle[] = {"  0%", " 35%", " 75%", "100%", " 60!"};
        std::memcpy(s.m_szThrottle, kThrottle[(i / 75) % 5], 4);
        s.m_bUbShown = (i / 25) % 2;
        s.m_nUb = 7400 - i / 1000;
        s.m_nPump = 1200 + (i % 100);
        if (i % 100000 == 5000) {
            s.m_bEgtMarker = 1;
            s.m_ptMarkerOffset = {1000 + i / 100000 * 1000, 8000};
        }
    }
    data.m_bHasCurve = true;
    data.UpdateDataRange(0);
}
