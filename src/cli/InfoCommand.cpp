/*
 * Prints a text summary of a curve file. It loads the file into a document and reads the version
 * separately from the file's own header. It then prints the sample count, the duration and the
 * minimum and maximum of each value. After that come the axis ranges, whether each curve is shown,
 * and every marked sample. The helpers only read the document and write to standard output.
 */
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/CurveFileCommands.h"
#include "link/SampleText.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

// The clock part truncates to whole seconds and does not wrap hours; for example, 3725400 ms gives
// 3725 s, shown as "1:02:05".
std::string Duration(std::int64_t nMs)
{
    const std::int64_t nSeconds = nMs / 1000;
    char sz[64];
    std::snprintf(sz, sizeof sz, "%lld:%02lld:%02lld", static_cast<long long>(nSeconds / 3600),
                  static_cast<long long>(nSeconds / 60 % 60), static_cast<long long>(nSeconds % 60));
    return SampleText::FixedPoint(nMs / 1000.0, 0, 1) + " s (" + sz + ")";
}

std::string Range(const CAxis& axis)
{
    return std::to_string(axis.m_nMin) + ".." + std::to_string(axis.m_nMax);
}

void PrintExtremes(const CRuvaraDoc& doc)
{
    const auto& samples = doc.m_Samples;
    // Generic over the accessor, so each value keeps its own type. lo and hi are dereferenced, so
    // this needs at least one sample, which the caller ensures.
    auto extremes = [&](auto value) {
        const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end(),
                                                  [&](const CEcuPacket& a, const CEcuPacket& b) {
                                                      return value(a) < value(b);
                                                  });
        // Both ends come from a single minmax_element pass over all samples.
        return std::to_string(value(*lo)) + ".." + std::to_string(value(*hi));
    };
    std::cout << "EGT:      " << extremes([](const CEcuPacket& s) { return s.m_nEgt; }) << " °C\n"
              << "RPM:      " << extremes([](const CEcuPacket& s) { return s.m_nRpm; }) << " rpm\n"
              << "Throttle: " << extremes([](const CEcuPacket& s) { return s.GetThrottlePercent(); })
              << " %\n"
              << "Voltage:  " << extremes([](const CEcuPacket& s) { return s.GetVoltage(); })
              << " mV\n";
}

void PrintMarkers(const CRuvaraDoc& doc)
{
    long nMarked = 0;
    for (const CEcuPacket& s : doc.m_Samples)
        nMarked += s.m_bEgtMarker || s.m_bRpmMarker;
    std::cout << "Markers:  " << nMarked << "\n";
    for (std::size_t i = 0; i < doc.m_Samples.size(); ++i) {
        const CEcuPacket& s = doc.m_Samples[i];
        if (!s.m_bEgtMarker && !s.m_bRpmMarker)
            continue;
        std::cout << "  #" << i << " at " << SampleText::FixedPoint(s.m_nTime / 1000.0, 0, 1)
                  << " s:" << (s.m_bEgtMarker ? " EGT" : "") << (s.m_bRpmMarker ? " RPM" : "")
                  << ", " << s.m_nEgt << " °C, " << s.m_nRpm << " rpm, "
                  << SampleText::Throttle(s);
        // The label position is printed only when it differs from a default-constructed point.
        if (s.m_ptMarkerOffset != CEcuPacket::SPoint{})
            std::cout << ", label at " << s.m_ptMarkerOffset.x << "," << s.m_ptMarkerOffset.y;
        std::cout << "\n";
    }
}

} // namespace

// Summarises a curve file: version, samples, duration, extremes, axes and markers.
int RunInfo(const CommandArgs& args)
{
    const CCliArgs cli(args, {}, {});
    if (cli.Positional().size() != 1)
        throw CUsageError("info takes one curve file");
    const std::string strPath = cli.Positional()[0];
    CRuvaraDoc doc;
    if (!OpenCurveFileForCommand(strPath, doc))
        return 1;

    char szVersion[16];
    // The version comes from the file header, not from the document; it is printed as 0x0 if the
    // file cannot be reopened.
    std::snprintf(szVersion, sizeof szVersion, "0x%X", CurveFileVersion(strPath));
    std::cout << "File:     " << strPath << "\n"
              << "Version:  " << szVersion << "\n"
              << "Samples:  " << doc.m_Samples.size() << "\n";
    if (!doc.m_Samples.empty()) {
        // The duration is the last sample's time as stored, not the last time minus the first.
        std::cout << "Duration: " << Duration(doc.m_Samples.back().m_nTime) << "\n";
        PrintExtremes(doc);
    }
    // The axes and curve settings are printed even when the file has no samples.
    std::cout << "Axes:     " << (doc.m_bManualAxes ? "manual" : "automatic") << ", time "
              << Range(doc.m_TimeAxis) << " s, EGT " << Range(doc.m_EgtAxis) << " °C, RPM "
              << Range(doc.m_RpmAxis) << " rpm\n"
              << "Curves:   throttle " << (doc.m_bShowThrottle ? "shown" : "hidden")
              << ", voltage " << (doc.m_bShowVoltage ? "shown" : "hidden") << "\n";
    PrintMarkers(doc);
    // Exits with 1 if writing to standard output failed.
    return std::cout ? 0 : 1;
}
