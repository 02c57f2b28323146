/*
 * Sets up the link to one device for the device commands and passes link failures and stop signals
 * back to the command's thread. The constructor picks a real port or starts the simulated ECU.
 * Start then creates the link, which uses the ILinkHost overrides to ask for the port name and the
 * current sink and to report errors. A failure is stored under a mutex and also sets the live
 * data's event, so a command waiting in WaitForData wakes up at once.
 */
#include "cli/CliSession.h"

#include "sim/SimulatedEcu.h"

#include <csignal>

namespace {
// An atomic flag is all the signal handler touches; command loops poll it through StopRequested.
std::atomic<bool> g_bStopRequested{false};

extern "C" void OnStopSignal(int)
{
    g_bStopRequested = true;
}
} // namespace

bool StopRequested()
{
    return g_bStopRequested;
}

void InstallStopHandler()
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

const std::set<std::string>& CCliSession::ValueOptions()
{
    static const std::set<std::string> options{"port"};
    return options;
}

const std::set<std::string>& CCliSession::Flags()
{
    static const std::set<std::string> flags{"simulate", "radio"};
    return flags;
}

CCliSession::CCliSession(const CCliArgs& args)
{
    const auto port = args.Value("port");
    // Refuses both or neither, so exactly one device source is chosen.
    if (port.has_value() == args.Has("simulate"))
        throw CUsageError("give either --port PATH or --simulate");
    if (port) {
        if (port->empty())
            throw CUsageError("--port needs a device path");
        m_PortName = *port;
    } else {
        // The simulator is kept as a member so it runs as long as the session, and its device path
        // serves as the port name.
        m_pSimulator = std::make_unique<CSimulatedEcu>();
        std::string error;
        if (!m_pSimulator->Start(error))
            throw std::runtime_error("cannot start the simulated ECU: " + error);
        m_PortName = m_pSimulator->DevicePath();
    }
    // 1 when --radio is given, 0 otherwise.
    m_Live.ConnectionType = args.Has("radio") ? 1 : 0;
}

CCliSession::~CCliSession()
{
    // The link is reset explicitly so it is gone before the live data and this host, which it was
    // given, are destroyed.
    m_pLink.reset();
}

void CCliSession::Start()
{
    m_pLink = std::make_unique<CEcuLink>(m_Live, *this);
}

void CCliSession::SetSink(IRecordingSink* pSink)
{
    // Taken like a recording start: no frame is decoded while the sink changes.
    if (m_pLink) {
        std::lock_guard lock(m_pLink->LinkMutex());
        m_pSink = pSink;
    } else {
        // Before Start there is no link to lock against.
        m_pSink = pSink;
    }
}

std::string CCliSession::Failure()
{
    std::lock_guard lock(m_FailureMutex);
    return m_Failure;
}

bool CCliSession::WaitForData(unsigned nMs)
{
    // A reported failure also sets the event, so the wait ends early but returns false.
    return m_Live.m_DataEvent.Wait(nMs) && Failure().empty();
}

void CCliSession::ReportLinkError(const std::string& text)
{
    {
        std::lock_guard lock(m_FailureMutex);
        // Only the latest failure text is kept.
        m_Failure = text;
    }
    m_Live.m_DataEvent.Set(); // wakes the command so it can report and end
}
