#pragma once
#include "platform/ByteStream.h"

#include <string>

// A serial device opened raw: 8 data bits, no parity, one stop bit, DTR on, exclusive.
// Reads return what is waiting or wait up to kReadTimeoutMs for the first byte.
class CSerialPort : public IByteStream
{
public:
    static constexpr int kReadTimeoutMs = 100;

    // Result of Open: the step that failed. Steps 1..5 are the codes users see in
    // "Unable to initialize port %s. (Code n)".
    enum EOpenResult {
        OpenOk = 0,
        OpenGetSettings = 1,  // reading the line settings
        OpenSetSettings = 2,  // writing them (speed, framing)
        OpenQueues = 3,       // driver queue sizes
        OpenGetTimeouts = 4,  // reading the read mode
        OpenSetTimeouts = 5,  // setting the read mode
        OpenNotAvailable = -1 // the device could not be opened at all
    };

    CSerialPort() = default;
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens `devicePath` at `nBaud`. After a failure past the first step the device stays open
    // (IsOpen) until Close, but must not be read.
    EOpenResult Open(const std::string& devicePath, int nBaud);
    void Close();
    bool IsOpen() const { return m_nFd >= 0; }

    EReadResult Read(std::uint8_t* pBuffer, std::size_t nMax, std::size_t& nRead) override;
    std::size_t Write(const std::uint8_t* pData, std::size_t nCount) override;
    void PurgeInput() override;

private:
    int m_nFd = -1;
};
