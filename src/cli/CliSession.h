#pragma once
#include "cli/CliArgs.h"
#include "link/EcuLink.h"
#include "link/LinkHost.h"
#include "link/LiveData.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class CSimulatedEcu;

// A link to one device for the commands that talk to the ECU: `--port PATH` or `--simulate`
// (the built-in simulated ECU), with `--radio` for the radio link's line rate.
class CCliSession : public ILinkHost
{
public:
    // The options every device command accepts.
    static const std::set<std::string>& ValueOptions();
    static const std::set<std::string>& Flags();

    explicit CCliSession(const CCliArgs& args);
    ~CCliSession() override;

    CLiveData& Live() { return m_Live; }
    // Starts the link thread (the port opens at once).
    void Start();
    // Hands every decoded sample to `pSink` from now on (nullptr: none).
    void SetSink(IRecordingSink* pSink);
    // The link's failure, once reported (empty while all is well).
    std::string Failure();
    // Waits up to `nMs` for new data or a failure; true when there is new data.
    bool WaitForData(unsigned nMs);

private:
    std::string GetSelectedPortName() override { return m_PortName; }
    IRecordingSink* FindRecordingView() override { return m_pSink; }
    void ReportLinkError(const std::string& text) override;

    std::unique_ptr<CSimulatedEcu> m_pSimulator;
    std::string m_PortName;
    CLiveData m_Live;
    std::atomic<IRecordingSink*> m_pSink{nullptr};
    std::mutex m_FailureMutex;
    std::string m_Failure;
    std::unique_ptr<CEcuLink> m_pLink;
};

// Set by SIGINT and SIGTERM: the running command finishes cleanly.
bool StopRequested();
void InstallStopHandler();
