#pragma once
#include "platform/SerialPort.h"

#include <cstdint>
#include <string>
#include <vector>

// The program's side of the line, as small as the tests need: a real serial port on the sim's
// device with reads against a deadline, in the manner of the device tasks' timed operations
// (the time-out is tested only after a read that brought nothing).
class CPcLine
{
public:
    enum class EResult { Ok, Other, Timeout, Failed, Aborted };

    static constexpr std::uint8_t kEsc = 0x1B;
    static constexpr std::uint8_t kAck = 0x06;

    bool Open(const std::string& strPath, int nBaud = 9600);
    CSerialPort& Port() { return m_Port; }

    EResult ReadByte(std::uint8_t& b, int nTimeoutMs);
    EResult ExpectByte(std::uint8_t expected, int nTimeoutMs);
    // Reads until ESC 'K' has come, within a budget of 2000 ms.
    EResult WaitForReady();
    bool Write(const std::uint8_t* pData, std::size_t nCount);
    bool Write(const std::string& strText);
    // Writes one byte and expects its echo within 200 ms.
    bool WriteEchoed(std::uint8_t b);
    bool SendCommand(char cLetter) { return WriteEchoed(kEsc) && WriteEchoed(cLetter); }
    void Purge();

    // Reads the next whole display frame (38 bytes from the row-0 cursor command on).
    bool ReadFrame(std::vector<std::uint8_t>& frame, int nTimeoutMs);

    // The program's flash transfer from block 0: blocks of 64 bytes, every byte's echo expected
    // within 200 ms and the block's ACK within 500 ms. On a failure it waits 500 ms, discards its
    // input and expects 'F' within 2000 ms, then starts over; at most `nMaxFailures` times.
    // Returns true when every block was acknowledged; `nFailures` counts the restarts needed.
    bool TransferImage(const std::vector<std::uint8_t>& image, int nMaxFailures, int& nFailures);

private:
    CSerialPort m_Port;
    std::uint8_t m_Buffer[256] = {};
    std::size_t m_nPos = 0;
    std::size_t m_nCount = 0;
};
