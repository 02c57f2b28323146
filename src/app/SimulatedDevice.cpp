/*
 * Starts the simulated ECU on the first call to DevicePath and keeps it running.
 */
#include "app/SimulatedDevice.h"

#include "sim/SimulatedEcu.h"

CSimulatedDevice::CSimulatedDevice() = default;
CSimulatedDevice::~CSimulatedDevice() = default;

std::string CSimulatedDevice::DevicePath(std::string& strError)
{
    std::lock_guard lock(m_Mutex);
    if (!m_pEcu) {
        auto pEcu = std::make_unique<CSimulatedEcu>();
        // A failed start keeps nothing, so the next call tries again.
        if (!pEcu->Start(strError))
            return {};
        m_pEcu = std::move(pEcu);
    }
    return m_pEcu->DevicePath();
}
