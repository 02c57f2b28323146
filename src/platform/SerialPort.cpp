#include "platform/SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t SpeedFor(int nBaud)
{
    switch (nBaud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
    }
}

// Errors after which the device will never answer again (adapter pulled, other side of a
// pseudo-terminal closed).
bool IsGone(int nError)
{
    return nError == EIO || nError == ENXIO || nError == ENODEV || nError == EBADF;
}

constexpr int kWriteStallMs = 2000;

} // namespace

CSerialPort::~CSerialPort()
{
    Close();
}

CSerialPort::EOpenResult CSerialPort::Open(const std::string& devicePath, int nBaud)
{
    Close();
    // Existing device only, never shared: exclusive mode plus an advisory lock (root is not
    // stopped by exclusive mode alone).
    m_nFd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_nFd < 0)
        return OpenNotAvailable;
    if (::flock(m_nFd, LOCK_EX | LOCK_NB) != 0) {
        // Someone else holds the device: close without touching its exclusive mode.
        ::close(m_nFd);
        m_nFd = -1;
        return OpenNotAvailable;
    }
    ::ioctl(m_nFd, TIOCEXCL);

    termios settings{};
    if (::tcgetattr(m_nFd, &settings) != 0)
        return OpenGetSettings;
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    settings.c_oflag &= ~OPOST;
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    const speed_t speed = SpeedFor(nBaud);
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0
        || ::tcsetattr(m_nFd, TCSANOW, &settings) != 0)
        return OpenSetSettings;
    // DTR on where the device has modem lines; a pseudo-terminal has none.
    int nDtr = TIOCM_DTR;
    ::ioctl(m_nFd, TIOCMBIS, &nDtr);

    // The kernel's queues are large enough; there is nothing to size.

    // Read mode: non-blocking reads, with the wait for the first byte done by poll.
    const int nFlags = ::fcntl(m_nFd, F_GETFL);
    if (nFlags < 0)
        return OpenGetTimeouts;
    if (::fcntl(m_nFd, F_SETFL, nFlags | O_NONBLOCK) != 0)
        return OpenSetTimeouts;
    return OpenOk;
}

void CSerialPort::Close()
{
    if (m_nFd >= 0) {
        // A pseudo-terminal keeps exclusive mode as long as its other side is open, which would
        // refuse our own next open; a real device drops it on close anyway.
        ::ioctl(m_nFd, TIOCNXCL);
        ::close(m_nFd);
        m_nFd = -1;
    }
}

IByteStream::EReadResult CSerialPort::Read(std::uint8_t* pBuffer, std::size_t nMax,
                                           std::size_t& nRead)
{
    nRead = 0;
    if (m_nFd < 0)
        return EReadResult::Failed;
    if (nMax == 0)
        return EReadResult::Ok;
    bool bWaited = false;
    for (;;) {
        const ssize_t n = ::read(m_nFd, pBuffer, nMax);
        if (n > 0) {
            nRead = static_cast<std::size_t>(n);
            return EReadResult::Ok;
        }
        // A raw line without data reads 0 bytes or EAGAIN; a hang-up shows in poll below.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && IsGone(errno))
            return EReadResult::Aborted;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return EReadResult::Failed;
        if (bWaited)
            return EReadResult::Ok;

        pollfd wait{m_nFd, POLLIN, 0};
        const int nReady = ::poll(&wait, 1, kReadTimeoutMs);
        if (nReady < 0 && errno != EINTR)
            return EReadResult::Failed;
        if (nReady == 0)
            return EReadResult::Ok;
        if (wait.revents & (POLLHUP | POLLERR | POLLNVAL))
            return EReadResult::Aborted;
        bWaited = true;
    }
}

std::size_t CSerialPort::Write(const std::uint8_t* pData, std::size_t nCount)
{
    if (m_nFd < 0)
        return 0;
    std::size_t nDone = 0;
    while (nDone < nCount) {
        const ssize_t n = ::write(m_nFd, pData + nDone, nCount - nDone);
        if (n > 0) {
            nDone += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            break;
        pollfd wait{m_nFd, POLLOUT, 0};
        if (::poll(&wait, 1, kWriteStallMs) <= 0 || !(wait.revents & POLLOUT))
            break;
    }
    return nDone;
}

void CSerialPort::PurgeInput()
{
    if (m_nFd >= 0)
        ::tcflush(m_nFd, TCIFLUSH);
}
