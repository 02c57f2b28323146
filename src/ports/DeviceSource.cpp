/*
 * Merges the hardware discovery with the extra devices. Hardware entries come first, in their
 * discovery order. After them comes each extra, in the order added, whose port name the hardware
 * does not already list.
 */
#include "ports/DeviceSource.h"

#include <algorithm>

std::vector<CPortEntry> CDeviceSource::Discover()
{
    std::vector<CPortEntry> entries = m_Hardware.Discover();
    for (const CPortEntry& extra : m_Extras) {
        // Only port names are compared, so an extra with an already listed path is dropped even if
        // its names differ.
        const bool bListed = std::any_of(entries.begin(), entries.end(), [&](const CPortEntry& e) {
            return e.m_strPortName == extra.m_strPortName;
        });
        if (!bListed)
            entries.push_back(extra);
    }
    return entries;
}

CPortEntry MakeCommandLineDevice(const QString& path)
{
    const QString description = QStringLiteral("Device given on the command line");
    // For the path /dev/ttyUSB0 the friendly name becomes "Device given on the command line
    // (/dev/ttyUSB0)", in the same "<what> (<port>)" form as system devices.
    return {QStringLiteral("%1 (%2)").arg(description, path), description, path};
}

CPortEntry MakeSimulatedDevice()
{
    return {QStringLiteral("Simulated turbine ECU (built in)"),
            QStringLiteral("Simulated turbine ECU (no hardware)"), kSimulatedPortName};
}
