#pragma once
#include "document/RuvaraDoc.h"

#include <string>
#include <vector>

// A recording that ends up as a curve file: the samples are kept as they arrive and written in
// one piece when the recording ends (through a temporary file, so an existing file survives a
// failed write).
class CCurveRecordingFile
{
public:
    static bool IsCurveFilePath(const std::string& strPath);

    void Append(const std::vector<CEcuPacket>& samples);
    // Writes the file; on failure prints why and returns false.
    bool Save(const std::string& strPath);

private:
    CRuvaraDoc m_Doc;
};
