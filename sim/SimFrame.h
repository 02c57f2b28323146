#pragma once
#include <array>
#include <cstdint>
#include <string>

// The values one display frame shows, in the units the display resolves: speed in steps of
// 100 rpm, battery voltage in steps of 100 mV, pump voltage in steps of 10 mV.
struct CSimFrameValues
{
    enum class EVoltage { Ub, Fp, Ex };

    int m_nEgt = 20;                  // degrees Celsius, 0..9999
    bool m_bGasLabel = false;         // "GAS" instead of "TH:" before the throttle
    std::array<char, 4> m_Throttle{' ', ' ', '0', '%'};
    int m_nRpm = 0;                   // 0..999900
    EVoltage m_eVoltage = EVoltage::Ub;
    int m_nMillivolts = 12000;        // Ub up to 99.9 V, FP up to 19.99 V, EX up to 9.99 V

    bool operator==(const CSimFrameValues&) const = default;

    std::string ThrottleText() const { return std::string(m_Throttle.data(), 4); }
    const char* VoltageLabel() const;
};

// A whole display frame: cursor to row 0, its 16 characters, cursor to row 1, its 16 characters.
using CSimFrameBytes = std::array<std::uint8_t, 38>;

// The display's character set: degree sign and descender p.
constexpr std::uint8_t kDisplayDegree = 223;
constexpr std::uint8_t kDisplayDescenderP = 240;

// Row 0, e.g. "EGT650\xDF" "C TH: 75%" or, from 1000 degrees on, "EGT1020\xDF TH: 75%".
std::array<std::uint8_t, 16> FormatRow0(const CSimFrameValues& values);
// Row 1, e.g. "112.5r\xF0m Ub12.1V", "112.5r\xF0m F12.34V", " 38.2r\xF0m EX2.34V".
std::array<std::uint8_t, 16> FormatRow1(const CSimFrameValues& values);
CSimFrameBytes FormatFrame(const CSimFrameValues& values);

// Throttle characters for a percentage, as the display shows them: [ 75%], [100%].
std::array<char, 4> ThrottleChars(int nPercent);
