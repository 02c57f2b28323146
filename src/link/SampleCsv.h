#pragma once
#include "link/EcuPacket.h"

#include <string>

// The CSV form of samples shared by every export: one row per sample, the throttle as its four
// characters in double quotes (quotes inside doubled).
namespace SampleCsv {

inline constexpr const char* kHeader = "time_ms,egt_c,throttle,rpm,ub_shown,ub_mv,pump_fp,pump_mv";
inline constexpr const char* kMarkerHeader = ",egt_marker,rpm_marker,label_x,label_y";

// The measured values of `sample` (the columns of kHeader), without line end.
std::string FormatValues(const CEcuPacket& sample);
// The marker columns of kMarkerHeader, starting with their comma.
std::string FormatMarkers(const CEcuPacket& sample);

} // namespace SampleCsv
