#pragma once
#include <cstdint>
#include <string>

class CArchive;

// One telemetry sample: what the ECU's display showed in one frame, the time a recording
// received it, and the user's markers on it. 48 bytes in curve files.
class CEcuPacket
{
public:
    // Curve files from this version on carry the pump-label flag.
    static constexpr std::uint32_t kFirstVersionWithPumpFlag = 0x101;
    static constexpr int kSerializedSize = 48;

    CEcuPacket() { Reset(); }

    void Reset();
    // Copies the measured values (time to pump voltage); markers and label offset stay.
    void CopyValues(const CEcuPacket& source);
    // True when the measured values are all equal; markers are not compared.
    bool SameValues(const CEcuPacket& other) const;

    std::string GetThrottleText() const { return std::string(m_szThrottle, 4); }
    int GetThrottlePercent() const;
    // The voltage the ECU showed last, in mV: battery when m_bUbShown, else the pump.
    std::int32_t GetVoltage() const { return m_bUbShown ? m_nUb : m_nPump; }

    // Stores all eleven fields, or loads them for the archive's file version (files before
    // kFirstVersionWithPumpFlag have no pump flag; it loads as 1).
    void Serialize(CArchive& ar);

    struct SPoint {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const SPoint&) const = default;
    };

    std::int32_t m_nTime;      // ms from the first sample of the recording
    std::int32_t m_nEgt;       // °C
    char m_szThrottle[4];      // exactly as shown, no terminator
    std::int32_t m_nRpm;       // 1/min
    std::int32_t m_bUbShown;   // 1: the last voltage shown was the battery's
    std::int32_t m_nUb;        // mV
    std::int32_t m_bPumpFp;    // label of the last pump voltage: 1 "FP", 0 "EX"
    std::int32_t m_nPump;      // mV
    std::int32_t m_bEgtMarker;
    std::int32_t m_bRpmMarker;
    SPoint m_ptMarkerOffset;   // label box in ten-thousandths of the plot; (0,0) = no box
};
