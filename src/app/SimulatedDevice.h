#pragma once
#include <memory>
#include <mutex>
#include <string>

class CSimulatedEcu;

// The built-in simulated ECU, started when it is first opened and kept running for the rest of
// the program's run (the link reopens it after every change of the connection settings).
class CSimulatedDevice
{
public:
    CSimulatedDevice();
    ~CSimulatedDevice();

    // The simulator's device path; empty with `strError` set when it cannot be started.
    // Safe to call from any thread.
    std::string DevicePath(std::string& strError);

private:
    std::mutex m_Mutex;
    std::unique_ptr<CSimulatedEcu> m_pEcu;
};
