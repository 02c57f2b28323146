#pragma once
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

// The device side of a pseudo-terminal: the link under test opens Path(); the test writes what
// the ECU would send and reads what the link wrote.
class CPtyDevice
{
public:
    CPtyDevice()
    {
        m_nMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_nMaster < 0 || ::grantpt(m_nMaster) != 0 || ::unlockpt(m_nMaster) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_Path = ::ptsname(m_nMaster);
    }
    ~CPtyDevice() { HangUp(); }

    const std::string& Path() const { return m_Path; }

    void Send(const std::vector<std::uint8_t>& bytes)
    {
        std::size_t nDone = 0;
        while (nDone < bytes.size()) {
            const ssize_t n = ::write(m_nMaster, bytes.data() + nDone, bytes.size() - nDone);
            if (n <= 0)
                throw std::runtime_error("pseudo-terminal write failed");
            nDone += static_cast<std::size_t>(n);
        }
    }

    // Reads what the other side wrote until `nCount` bytes arrived or `nTimeoutMs` passed.
    std::vector<std::uint8_t> Receive(std::size_t nCount, int nTimeoutMs = 5000)
    {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < nCount) {
            pollfd wait{m_nMaster, POLLIN, 0};
            if (::poll(&wait, 1, nTimeoutMs) <= 0)
                break;
            std::uint8_t buffer[256];
            const ssize_t n = ::read(m_nMaster, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    // The line speed the other side set, in baud (0 when unknown).
    int Baud() const
    {
        termios settings{};
        if (::tcgetattr(m_nMaster, &settings) != 0)
            return 0;
        switch (::cfgetospeed(&settings)) {
        case B4800: return 4800;
        case B9600: return 9600;
        default: return 0;
        }
    }

    // The device vanishes: every later read of the other side fails.
    void HangUp()
    {
        if (m_nMaster >= 0)
            ::close(m_nMaster);
        m_nMaster = -1;
    }

private:
    int m_nMaster = -1;
    std::string m_Path;
};

// A 38-byte display frame of the two 16-character rows.
inline std::vector<std::uint8_t> DisplayFrame(const std::string& row0, const std::string& row1)
{
    std::vector<std::uint8_t> frame{27, 'C', 0x80};
    frame.insert(frame.end(), row0.begin(), row0.end());
    frame.insert(frame.end(), {27, 'C', 0xC0});
    frame.insert(frame.end(), row1.begin(), row1.end());
    if (frame.size() != 38)
        throw std::logic_error("display rows must be 16 characters");
    return frame;
}
