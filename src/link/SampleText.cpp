/*
 * Formats sample values as display strings. Every real number goes through FixedPoint, which uses
 * std::to_chars, so the decimal point never follows the locale.
 */
#include "link/SampleText.h"

#include <charconv>

namespace SampleText {

std::string FixedPoint(double dValue, int nWidth, int nPrecision)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::fixed, nPrecision);
    std::string text(buffer, result.ptr);
    // Padding goes on the left only, as with printf's width: 2.5 at width 4 and precision 1 gives
    // " 2.5". Longer text is kept whole.
    if (static_cast<int>(text.size()) < nWidth)
        text.insert(0, static_cast<std::size_t>(nWidth) - text.size(), ' ');
    return text;
}

std::string Time(std::int32_t nTimeMs)
{
    return FixedPoint(nTimeMs * 0.001, 4, 1) + "s";
}

std::string Egt(std::int32_t nEgt)
{
    return "EGT " + std::to_string(nEgt) + "\u00B0C";
}

std::string Rpm(std::int32_t nRpm)
{
    // Integer division truncates toward zero, so 12345 gives "12000 rpm".
    return std::to_string(nRpm / 500 * 500) + " rpm";
}

std::string Throttle(const CEcuPacket& sample)
{
    return "Throttle: " + sample.GetThrottleText();
}

std::string Voltage(std::int32_t nUb, std::int32_t nPump, bool bUbShown, bool bPumpFp)
{
    if (bUbShown)
        return "Ub " + FixedPoint(nUb * 0.001, 4, 1) + "V";
    return (bPumpFp ? "FP " : "EX ") + FixedPoint(nPump * 0.001, 5, 2) + "V";
}

std::string SampleCount(long long nCount)
{
    return "#" + std::to_string(nCount);
}

} // namespace SampleText
