#pragma once
#include "document/RuvaraDoc.h"

#include <string>

// Opens the curve file a command works on; on failure prints why and returns false.
bool OpenCurveFileForCommand(const std::string& strPath, CRuvaraDoc& doc);

// The version the file at `strPath` declares (0x100 for a file without header).
std::uint32_t CurveFileVersion(const std::string& strPath);
