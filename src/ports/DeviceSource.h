#pragma once
#include "ports/PortSource.h"

// The devices the connection list offers: the hardware found by `hardware`, followed by the
// devices that discovery cannot see (the built-in simulated ECU, paths given with --port).
// An extra device whose path the hardware already lists is not repeated.
class CDeviceSource : public IPortSource
{
public:
    explicit CDeviceSource(IPortSource& hardware) : m_Hardware(hardware) {}

    void AddExtraDevice(const CPortEntry& entry) { m_Extras.push_back(entry); }
    std::vector<CPortEntry> Discover() override;

private:
    IPortSource& m_Hardware;
    std::vector<CPortEntry> m_Extras;
};

// The entry of a device given on the command line by its path.
CPortEntry MakeCommandLineDevice(const QString& path);

// The built-in simulated ECU. Its port name is a placeholder, not a path: the application
// starts the simulator when the device is opened and opens the simulator's pseudo-terminal.
// Its description never names the ECU, so it is never chosen for a user who did not ask for it.
CPortEntry MakeSimulatedDevice();
inline const QString kSimulatedPortName = QStringLiteral("simulated");
