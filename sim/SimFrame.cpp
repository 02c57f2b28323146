/*
 * Turns one frame's values into the 38 bytes the display receives. Each row starts as 16 spaces,
 * its numbers are clamped to the width the row leaves them, and FormatFrame puts ESC 'C' and a
 * cursor byte before each row.
 */
#include "sim/SimFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint8_t kEsc = 27;

template <std::size_t N>
void Put(std::array<std::uint8_t, 16>& row, std::size_t nAt, const char (&text)[N])
{
    // N - 1 leaves out the literal's terminating NUL, so only the visible characters land in the
    // row.
    std::memcpy(row.data() + nAt, text, N - 1);
}

void PutFormatted(std::array<std::uint8_t, 16>& row, std::size_t nAt, std::size_t nWidth,
                  const char* pFormat, int nWhole, int nFraction)
{
    char text[16];
    std::snprintf(text, sizeof text, pFormat, nWhole, nFraction);
    // Only the first nWidth characters are copied; callers clamp their values so the printed text
    // is exactly that wide, e.g. 650 with "%3d" gives "650".
    std::memcpy(row.data() + nAt, text, nWidth);
}

} // namespace

const char* CSimFrameValues::VoltageLabel() const
{
    switch (m_eVoltage) {
    case EVoltage::Ub: return "Ub";
    case EVoltage::Fp: return "FP";
    case EVoltage::Ex: return "EX";
    }
    return "Ub";
}

std::array<std::uint8_t, 16> FormatRow0(const CSimFrameValues& values)
{
    std::array<std::uint8_t, 16> row;
    row.fill(' ');
    Put(row, 0, "EGT");
    const int nEgt = std::clamp(values.m_nEgt, 0, 9999);
    // From 1000 on, the fourth digit pushes the degree sign to column 7 and the 'C' is left out,
    // e.g. 1020 gives "EGT1020" followed by the degree sign.
    if (nEgt >= 1000) {
        PutFormatted(row, 3, 4, "%4d", nEgt, 0);
        row[7] = kDisplayDegree;
    } else {
        PutFormatted(row, 3, 3, "%3d", nEgt, 0);
        row[6] = kDisplayDegree;
        row[7] = 'C';
    }
    if (values.m_bGasLabel)
        Put(row, 9, "GAS");
    else
        Put(row, 9, "TH:");
    std::copy(values.m_Throttle.begin(), values.m_Throttle.end(), row.begin() + 12);
    return row;
}

std::array<std::uint8_t, 16> FormatRow1(const CSimFrameValues& values)
{
    std::array<std::uint8_t, 16> row;
    row.fill(' ');
    // Speed shows in thousands of rpm with one decimal: 112500 rpm gives 1125 tenths, printed as
    // "112.5".
    const int nTenths = std::clamp(values.m_nRpm, 0, 999900) / 100;
    PutFormatted(row, 0, 5, "%3d.%1d", nTenths / 10, nTenths % 10);
    row[5] = 'r';
    row[6] = kDisplayDescenderP;
    row[7] = 'm';
    const int nMillivolts = std::max(values.m_nMillivolts, 0);
    switch (values.m_eVoltage) {
    case CSimFrameValues::EVoltage::Ub: {
        const int nTenthVolts = std::min(nMillivolts, 99900) / 100;
        Put(row, 9, "Ub");
        PutFormatted(row, 11, 4, "%2d.%1d", nTenthVolts / 10, nTenthVolts % 10);
        break;
    }
    case CSimFrameValues::EVoltage::Fp: {
        // The pump voltage shows two decimals: 12340 mV gives 1234 centivolts, printed as "12.34"
        // from column 10, so the row reads "F12.34V".
        const int nCentivolts = std::min(nMillivolts, 19990) / 10;
        row[9] = 'F';
        // From 10 V on the first digit takes the place of the label's "P".
        if (nCentivolts >= 1000)
            PutFormatted(row, 10, 5, "%2d.%02d", nCentivolts / 100, nCentivolts % 100);
        else {
            row[10] = 'P';
            PutFormatted(row, 11, 4, "%1d.%02d", nCentivolts / 100, nCentivolts % 100);
        }
        break;
    }
    case CSimFrameValues::EVoltage::Ex: {
        const int nCentivolts = std::min(nMillivolts, 9990) / 10;
        Put(row, 9, "EX");
        PutFormatted(row, 11, 4, "%1d.%02d", nCentivolts / 100, nCentivolts % 100);
        break;
    }
    }
    row[15] = 'V';
    return row;
}

CSimFrameBytes FormatFrame(const CSimFrameValues& values)
{
    CSimFrameBytes frame;
    const auto row0 = FormatRow0(values);
    const auto row1 = FormatRow1(values);
    frame[0] = kEsc;
    frame[1] = 'C';
    frame[2] = 0x80;
    std::copy(row0.begin(), row0.end(), frame.begin() + 3);
    frame[19] = kEsc;
    frame[20] = 'C';
    frame[21] = 0xC0;
    std::copy(row1.begin(), row1.end(), frame.begin() + 22);
    return frame;
}

std::array<char, 4> ThrottleChars(int nPercent)
{
    char text[8];
    // Clamping to 0..100 keeps the text to four characters plus NUL, e.g. 75 gives " 75%".
    std::snprintf(text, sizeof text, "%3d%%", std::clamp(nPercent, 0, 100));
    return {text[0], text[1], text[2], text[3]};
}
