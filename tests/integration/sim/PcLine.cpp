/*
 * Plays the program's side of the line. ReadByte serves bytes from a 256-byte buffer refilled from
 * the port, and every other reader goes through it, so the buffer's position and count are shared
 * state. Purge resets them along with the port's input; otherwise bytes read earlier would still
 * be served. TransferImage follows the flash order of block, echoes and ACK, and on a failure it
 * pauses, purges and waits for 'F'.
 */
#include "PcLine.h"

#include "platform/Ticks.h"

#include <chrono>
#include <thread>

bool CPcLine::Open(const std::string& strPath, int nBaud)
{
    return m_Port.Open(strPath, nBaud) == CSerialPort::OpenOk;
}

CPcLine::EResult CPcLine::ReadByte(std::uint8_t& b, int nTimeoutMs)
{
    // The deadline runs from this call's start and is checked only after a port read brought
    // nothing, so buffered or arriving bytes are returned even once the budget has passed.
    const std::uint32_t tStart = GetTickCount32();
    for (;;) {
        if (m_nPos < m_nCount) {
            b = m_Buffer[m_nPos++];
            return EResult::Ok;
        }
        std::size_t nRead = 0;
        const IByteStream::EReadResult result = m_Port.Read(m_Buffer, sizeof m_Buffer, nRead);
        if (result == IByteStream::EReadResult::Aborted)
            return EResult::Aborted;
        if (result == IByteStream::EReadResult::Failed)
            return EResult::Failed;
        m_nPos = 0;
        m_nCount = nRead;
        if (nRead == 0 && TicksSince(tStart) > static_cast<std::uint32_t>(nTimeoutMs))
            return EResult::Timeout;
    }
}

CPcLine::EResult CPcLine::ExpectByte(std::uint8_t expected, int nTimeoutMs)
{
    std::uint8_t b = 0;
    const EResult result = ReadByte(b, nTimeoutMs);
    if (result != EResult::Ok)
        return result;
    // A wrong byte is consumed and reported as Other, so callers can tell it from a Timeout.
    return b == expected ? EResult::Ok : EResult::Other;
}

CPcLine::EResult CPcLine::WaitForReady()
{
    const std::uint32_t tStart = GetTickCount32();
    bool bEscSeen = false;
    while (TicksSince(tStart) < 2000) {
        std::uint8_t b = 0;
        // After ESC only 40 ms are allowed for the 'K'. Each byte resets the flag, so ESC ESC 'K'
        // succeeds while ESC 'x' 'K' does not.
        const EResult result = ReadByte(b, bEscSeen ? 40 : 2000);
        if (result != EResult::Ok)
            return result;
        if (bEscSeen && b == 'K')
            return EResult::Ok;
        bEscSeen = b == kEsc;
    }
    return EResult::Other;
}

bool CPcLine::Write(const std::uint8_t* pData, std::size_t nCount)
{
    return m_Port.Write(pData, nCount) == nCount;
}

bool CPcLine::Write(const std::string& strText)
{
    return Write(reinterpret_cast<const std::uint8_t*>(strText.data()), strText.size());
}

bool CPcLine::WriteEchoed(std::uint8_t b)
{
    return Write(&b, 1) && ExpectByte(b, 200) == EResult::Ok;
}

void CPcLine::Purge()
{
    m_Port.PurgeInput();
    m_nPos = m_nCount = 0;
}

bool CPcLine::ReadFrame(std::vector<std::uint8_t>& frame, int nTimeoutMs)
{
    const std::uint32_t tStart = GetTickCount32();
    frame.clear();
    while (TicksSince(tStart) <= static_cast<std::uint32_t>(nTimeoutMs)) {
        std::uint8_t b = 0;
        if (ReadByte(b, nTimeoutMs) != EResult::Ok)
            return false;
        frame.push_back(b);
        // Keep only what can still be the start of a frame.
        static constexpr std::uint8_t kMarker[] = {kEsc, 'C', 0x80};
        // A mismatch in the first three bytes restarts the frame, holding one ESC if the stray
        // byte was an ESC and empty otherwise. For example, ESC ESC 'C' 0x80 yields a frame
        // starting at the second ESC.
        if (frame.size() <= 3 && frame.back() != kMarker[frame.size() - 1])
            frame.assign(b == kEsc ? 1 : 0, kEsc);
        if (frame.size() == 38)
            return true;
    }
    return false;
}

bool CPcLine::TransferImage(const std::vector<std::uint8_t>& image, int nMaxFailures,
                            int& nFailures)
{
    nFailures = 0;
    for (;;) {
        bool bPassOk = true;
        // Each step writes a full 64 bytes, so the image size must be a multiple of 64.
        for (std::size_t nOffset = 0; bPassOk && nOffset < image.size(); nOffset += 64) {
            if (!Write(image.data() + nOffset, 64))
                return false;
            for (std::size_t i = 0; bPassOk && i < 64; ++i)
                bPassOk = ExpectByte(image[nOffset + i], 200) == EResult::Ok;
            bPassOk = bPassOk && ExpectByte(kAck, 500) == EResult::Ok;
        }
        if (bPassOk)
            return true;
        // With nMaxFailures 0 the first failed pass ends the transfer; with 5, the sixth failed
        // pass does.
        if (++nFailures > nMaxFailures)
            return false;
        // The protocol's pause before resynchronising.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Drops echoes still queued from the failed pass, so the next byte read must be the 'F'.
        Purge();
        if (ExpectByte('F', 2000) != EResult::Ok)
            return false;
    }
}
