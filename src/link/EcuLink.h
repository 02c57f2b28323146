#pragma once
#include "link/DisplayDecoder.h"
#include "link/LinkHost.h"
#include "link/LiveData.h"
#include "platform/AutoResetEvent.h"
#include "platform/SerialPort.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// Owns the serial port and the link thread for its whole life. The thread reads the display
// stream, mirrors the display, decodes frames into the live data, hands each sample to the
// recording sink, and gives up or lends the port on request:
//   release: requester sets m_ReleaseRequest, waits for m_PortReleased; the port is closed;
//            on m_PortReturned the link reopens it with the settings then in force.
//   lend:    requester sets m_LendRequest, waits for m_PortReleased; the port is open, freshly
//            configured, and GetPort() is the requester's until it sets m_PortReturned.
class CEcuLink
{
public:
    CEcuLink(CLiveData& live, ILinkHost& host);
    ~CEcuLink(); // stops the thread and waits for it
    CEcuLink(const CEcuLink&) = delete;
    CEcuLink& operator=(const CEcuLink&) = delete;

    // Held by the thread for each reading pass; taken by the start and stop of a recording.
    std::mutex& LinkMutex() { return m_LinkMutex; }

    bool IsPortOpen() const { return m_bPortOpen; }
    bool IsPortLent() const { return m_bPortLent; }
    // The lent port, for the requester between m_PortReleased and m_PortReturned.
    CSerialPort& GetPort() { return m_Port; }

    static int BaudRateFor(int nConnectionType);

private:
    void EcuLinkThreadProc();
    void OpenPort();
    void ClosePort();
    bool ReadPort(std::size_t& nRead);
    // One pass: read, mirror, decode. Returns the number of bytes read.
    std::size_t ReadingPass(bool& bReadFailed);
    void HandOverPort(bool bLend);

    CLiveData& m_Live;
    ILinkHost& m_Host;
    std::mutex m_LinkMutex;
    CDisplayDecoder m_Decoder;
    CSerialPort m_Port;
    std::atomic<bool> m_bPortOpen{false};
    std::atomic<bool> m_bPortLent{false};
    CAutoResetEvent m_StopEvent;
    CAutoResetEvent m_EndedEvent;
    std::thread m_Thread;
};
