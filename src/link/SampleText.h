#pragma once
#include "link/EcuPacket.h"

#include <string>

// The texts in which a sample's values are shown to the user (status bar panes, terminal
// monitor). UTF-8; numbers always with a decimal point, whatever the locale.
namespace SampleText {

std::string Time(std::int32_t nTimeMs);        // "%4.1fs" of seconds
std::string Egt(std::int32_t nEgt);            // "EGT %i°C"
std::string Rpm(std::int32_t nRpm);            // "%i rpm", rounded toward zero to 500
std::string Throttle(const CEcuPacket& sample); // "Throttle: %s"
// "Ub %4.1fV", else "FP %5.2fV" or "EX %5.2fV" by the flags.
std::string Voltage(std::int32_t nUb, std::int32_t nPump, bool bUbShown, bool bPumpFp);
std::string SampleCount(long long nCount);     // "#%i"

// printf's "%<width>.<precision>f" without the locale's decimal separator.
std::string FixedPoint(double dValue, int nWidth, int nPrecision);

} // namespace SampleText
