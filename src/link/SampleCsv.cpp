/*
 * Builds the CSV text for one sample. FormatValues gives the eight measured columns in kHeader
 * order with the throttle quoted, and FormatMarkers gives the four marker columns to append after
 * them.
 */
#include "link/SampleCsv.h"

namespace SampleCsv {

std::string FormatValues(const CEcuPacket& s)
{
    std::string throttle = "\"";
    for (char c : s.GetThrottleText()) {
        // Doubling each quote keeps the field valid CSV, so the throttle text 1"2% is written as
        // "1""2%".
        if (c == '"')
            throttle += '"';
        throttle += c;
    }
    throttle += '"';
    return std::to_string(s.m_nTime) + ',' + std::to_string(s.m_nEgt) + ',' + throttle + ','
           + std::to_string(s.m_nRpm) + ',' + std::to_string(s.m_bUbShown) + ','
           + std::to_string(s.m_nUb) + ',' + std::to_string(s.m_bPumpFp) + ','
           + std::to_string(s.m_nPump);
}

std::string FormatMarkers(const CEcuPacket& s)
{
    return ',' + std::to_string(s.m_bEgtMarker) + ',' + std::to_string(s.m_bRpmMarker) + ','
           + std::to_string(s.m_ptMarkerOffset.x) + ',' + std::to_string(s.m_ptMarkerOffset.y);
}

} // namespace SampleCsv
