#include "link/EcuLink.h"

#include <cstdio>

namespace {

// While the port is closed or failed the thread only polls the handshake events; this wait
// paces that loop without delaying a request noticeably.
constexpr unsigned kIdlePollMs = 20;
// The line brings about one byte a millisecond. Waking for each would cost more than all the
// decoding; after a small read the thread lets about one frame's transfer time gather, which
// keeps the display as current as the line allows at a fraction of the wake-ups.
constexpr unsigned kGatherMs = 40;
constexpr std::size_t kSmallRead = 64;

std::string Format(const char* pFormat, const std::string& portName)
{
    char text[512];
    std::snprintf(text, sizeof text, pFormat, portName.c_str());
    return text;
}

} // namespace

CEcuLink::CEcuLink(CLiveData& live, ILinkHost& host)
    : m_Live(live), m_Host(host), m_Thread([this] { EcuLinkThreadProc(); })
{
}

CEcuLink::~CEcuLink()
{
    m_StopEvent.Set();
    m_EndedEvent.Wait();
    m_Thread.join();
}

int CEcuLink::BaudRateFor(int nConnectionType)
{
    // Only the connection dialog's two types exist; anything else read from hand-edited
    // settings is treated as the cable.
    return nConnectionType == 1 ? 4800 : 9600;
}

void CEcuLink::OpenPort()
{
    const int nBaud = BaudRateFor(m_Live.ConnectionType);
    const std::string portName = m_Host.GetSelectedPortName();
    if (portName.empty())
        return;
    const CSerialPort::EOpenResult result = m_Port.Open(portName, nBaud);
    if (result == CSerialPort::OpenOk) {
        m_bPortOpen = true;
        return;
    }
    if (result == CSerialPort::OpenNotAvailable) {
        m_Host.ReportLinkError(Format("The selected port %s is not available.", portName));
        return;
    }
    char format[64];
    std::snprintf(format, sizeof format, "Unable to initialize port %%s. (Code %d)",
                  static_cast<int>(result));
    m_Host.ReportLinkError(Format(format, portName));
}

void CEcuLink::ClosePort()
{
    if (m_Port.IsOpen()) {
        m_Port.Close();
        m_bPortOpen = false;
    }
}

bool CEcuLink::ReadPort(std::size_t& nRead)
{
    nRead = 0;
    const IByteStream::EReadResult result =
        m_Port.Read(m_Decoder.FrameFreeSpace(), m_Decoder.FrameFreeCount(), nRead);
    if (result == IByteStream::EReadResult::Aborted) {
        m_Host.ReportLinkError(
            "Unable to communicate with the MAVELTOR.\nCheck connection settings.");
        return false;
    }
    // Any other failure counts as a read of no bytes.
    m_Decoder.CommitRead(result == IByteStream::EReadResult::Ok ? nRead : 0);
    return true;
}

std::size_t CEcuLink::ReadingPass(bool& bReadFailed)
{
    bool bChanged = false;
    std::size_t nRead = 0;
    {
        std::lock_guard linkLock(m_LinkMutex);
        if (!ReadPort(nRead))
            bReadFailed = true;
        {
            std::lock_guard textLock(m_Live.m_TextMutex);
            bChanged = m_Decoder.ScanDisplayText(m_Live.m_DisplayText);
        }
        CEcuPacket sample;
        bool bSampleChanged = false;
        while (m_Decoder.ParseRecord(m_Live, sample, bSampleChanged)) {
            bChanged = bChanged || bSampleChanged;
            if (IRecordingSink* pSink = m_Host.FindRecordingView())
                pSink->AppendSample(sample);
        }
    }
    if (bChanged)
        m_Live.m_DataEvent.Set();
    return nRead;
}

void CEcuLink::HandOverPort(bool bLend)
{
    ClosePort();
    if (bLend)
        OpenPort();
    // The requester may look at the link as soon as it is signalled.
    m_bPortLent = true;
    m_Live.ResetLiveData();
    m_Live.m_PortReleased.Set();
    m_Live.m_PortReturned.Wait();
    if (!bLend)
        OpenPort();
    m_bPortLent = false;
    m_Live.m_DataEvent.Set();
}

void CEcuLink::EcuLinkThreadProc()
{
    OpenPort();
    bool bReadFailed = false;
    for (;;) {
        if (m_StopEvent.Wait(0))
            break;
        if (m_Live.m_ReleaseRequest.Wait(0)) {
            bReadFailed = false;
            HandOverPort(false);
        }
        if (m_Live.m_LendRequest.Wait(0)) {
            bReadFailed = false;
            HandOverPort(true);
        }
        if (m_bPortOpen && !bReadFailed) {
            // Paced by the port's read time-out while the line is silent.
            const std::size_t nRead = ReadingPass(bReadFailed);
            if (nRead > 0 && nRead < kSmallRead && m_StopEvent.Wait(kGatherMs))
                break;
        } else if (m_StopEvent.Wait(kIdlePollMs)) {
            break;
        }
    }
    ClosePort();
    m_EndedEvent.Set();
}
