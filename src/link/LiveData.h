#pragma once
#include "link/EcuPacket.h"
#include "platform/AutoResetEvent.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// The live data that the link thread, the instrument window and the views share, with the
// events of the port handshake. The application owns one; the command-line tool and the tests
// own their own, so a link runs without any window.
//
// Lock order: the link mutex, then m_LiveMutex; m_TextMutex is always taken alone.
class CLiveData
{
public:
    static constexpr int kDisplayRows = 2;
    static constexpr int kDisplayColumns = 16;
    using DisplayText = std::array<std::array<char, kDisplayColumns + 1>, kDisplayRows>;

    CLiveData() { ResetLiveData(); }
    CLiveData(const CLiveData&) = delete;
    CLiveData& operator=(const CLiveData&) = delete;

    // Zeroes the display mirror, then resets m_LivePacket under m_LiveMutex.
    void ResetLiveData();

    // Copies taken under the matching mutex, for readers on other threads.
    CEcuPacket CopyLivePacket();
    DisplayText CopyDisplayText();

    CEcuPacket m_LivePacket;     // latest sample
    CEcuPacket m_LastPacket;     // base for decoding the next frame
    std::mutex m_LiveMutex;      // guards both samples
    DisplayText m_DisplayText{}; // mirror of the ECU display, rows zero-terminated
    std::mutex m_TextMutex;      // guards m_DisplayText

    CAutoResetEvent m_DataEvent;      // new live data
    CAutoResetEvent m_ReleaseRequest; // asks the link to close the port
    CAutoResetEvent m_LendRequest;    // asks the link to lend its open port
    CAutoResetEvent m_PortReleased;   // the link's answer to either request
    CAutoResetEvent m_PortReturned;   // the requester is done with the port

    std::atomic<std::int32_t> ConnectionType{0}; // 0 = PC cable (9600 baud), 1 = radio (4800)
};
