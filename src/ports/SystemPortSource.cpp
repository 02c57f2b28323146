/*
 * Turns each serial port that Qt reports into an entry. The description falls back to the
 * manufacturer, then to a generic text, so it is never empty.
 */
#include "ports/SystemPortSource.h"

#include <QSerialPortInfo>

std::vector<CPortEntry> CSystemPortSource::Discover()
{
    std::vector<CPortEntry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString description = info.description();
        if (description.isEmpty())
            description = info.manufacturer();
        if (description.isEmpty())
            description = QStringLiteral("Serial port");
        // Like the device names users know from their system settings: "<what> (<port>)".
        const QString friendlyName =
            QStringLiteral("%1 (%2)").arg(description, info.portName());
        // The friendly name uses the short port name, but the path to open is the full system
        // location: "USB Serial (ttyUSB0)" opens /dev/ttyUSB0.
        entries.push_back({friendlyName, description, info.systemLocation()});
    }
    return entries;
}
