/*
 * Writes a recording as CSV text: one header line, then one line per sample, with values and
 * marker columns formatted by SampleCsv.
 */
#include "document/CurveCsv.h"

#include "link/SampleCsv.h"

bool WriteCurveCsv(std::ostream& out, const CCurveData& data)
{
    out << SampleCsv::kHeader << SampleCsv::kMarkerHeader << '\n';
    for (const CEcuPacket& sample : data.m_Samples)
        out << SampleCsv::FormatValues(sample) << SampleCsv::FormatMarkers(sample) << '\n';
    out.flush();
    return static_cast<bool>(out);
}
