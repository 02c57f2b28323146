#pragma once
#include "document/CurveData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The ".ecu" curve file: "RUVARAFILE", the version, the samples behind the archive's object
// tags (a new-class header before the first, a class reference before each later one), then the
// axis mode, the curve toggles and the time, EGT and RPM axes. Files of version 0x100 have no
// header, no pump flag in their samples and no trailer; 0x101 adds the pump flag.
class CCurveFile
{
public:
    static constexpr char kSignature[] = "RUVARAFILE";
    static constexpr std::size_t kSignatureSize = 10;
    static constexpr std::uint32_t kOldestVersion = 0x100;
    static constexpr std::uint32_t kFirstVersionWithTrailer = 0x102;

    static constexpr const char* kWrongVersionMessage =
        "Wrong file version. Please try again using the latest Ruvara software.";

    // The version a file image declares: its header's, or 0x100 for a file without header.
    static std::uint32_t ProbeVersion(const std::uint8_t* pData, std::size_t nSize);

    // The file image of `data` in the current version.
    static std::vector<std::uint8_t> Save(const CCurveData& data);

    // Reads a file image into `data` (replacing it) and returns true; on a refused or damaged
    // file returns false with a message in `strError` and leaves `data` untouched. Never
    // allocates more than the image's size can justify.
    static bool Load(const std::uint8_t* pData, std::size_t nSize, CCurveData& data,
                     std::string& strError);
};
