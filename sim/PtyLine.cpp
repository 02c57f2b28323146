#include "sim/PtyLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A UART's transmit buffer: the most the line sends in one go after a pause.
constexpr double kMaxCredit = 16.0;
// Pacing wakes up only when a transmit buffer's worth may go, to keep the thread cheap (a lone
// echo still goes as soon as the line has room for it).
constexpr double kMinBatch = kMaxCredit;
// Display bytes nobody reads are dropped rather than piled up.
constexpr std::size_t kMaxDisplayBacklog = 512;
// How often an unattended line is checked for the program's return.
constexpr int kUnattendedRecheckMs = 50;
// When the program's input queue is full, try again after this long.
constexpr auto kFullRetry = std::chrono::milliseconds(20);

int BaudOf(speed_t speed)
{
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 9600;
    }
}

} // namespace

CPtyLine::~CPtyLine()
{
    Close();
}

bool CPtyLine::Open(std::string& strError)
{
    Close();
    m_nMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_nMaster < 0 || ::grantpt(m_nMaster) != 0 || ::unlockpt(m_nMaster) != 0) {
        strError = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    char name[128];
    if (::ptsname_r(m_nMaster, name, sizeof name) != 0) {
        strError = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    m_strDevicePath = name;
    ::fcntl(m_nMaster, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_nMaster, F_SETFL, ::fcntl(m_nMaster, F_GETFL) | O_NONBLOCK);
    // A fresh pseudo-terminal cooks and echoes like a console; make it a plain line until the
    // program configures it (settings on the master apply to the slave).
    termios settings{};
    if (::tcgetattr(m_nMaster, &settings) != 0) {
        strError = std::string("cannot configure the pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B9600);
    ::cfsetospeed(&settings, B9600);
    ::tcsetattr(m_nMaster, TCSANOW, &settings);
    // Opening and closing the slave once puts the master into its hung-up state, which it leaves
    // when the program opens the device: that is how this side tells whether anyone listens.
    const int nSlave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (nSlave >= 0)
        ::close(nSlave);
    m_bUnattended = true;
    m_dCredit = kMaxCredit;
    m_tCredit = Clock::now();
    return true;
}

void CPtyLine::Close()
{
    if (m_nMaster >= 0)
        ::close(m_nMaster);
    m_nMaster = -1;
    m_Answers.clear();
    m_Display.clear();
}

void CPtyLine::QueueAnswer(const std::uint8_t* pData, std::size_t nCount)
{
    m_Answers.insert(m_Answers.end(), pData, pData + nCount);
}

void CPtyLine::QueueDisplay(const std::uint8_t* pData, std::size_t nCount)
{
    if (m_Display.size() > kMaxDisplayBacklog)
        m_Display.clear();
    m_Display.insert(m_Display.end(), pData, pData + nCount);
}

int CPtyLine::Baud() const
{
    termios settings{};
    if (m_nMaster < 0 || ::tcgetattr(m_nMaster, &settings) != 0)
        return 9600;
    return BaudOf(::cfgetospeed(&settings));
}

CPtyLine::Clock::time_point CPtyLine::Flush()
{
    if (m_bUnattended) {
        m_Answers.clear();
        m_Display.clear();
    }
    if (m_nMaster < 0 || !HasPendingOutput())
        return Clock::time_point::max();
    const Clock::time_point tNow = Clock::now();
    std::size_t nAllowed = m_Answers.size() + m_Display.size();
    const double dBytesPerSecond = Baud() / 10.0; // 8N1: ten bits a byte
    if (m_bPacing) {
        const double dSeconds = std::chrono::duration<double>(tNow - m_tCredit).count();
        m_dCredit = std::min(kMaxCredit, m_dCredit + dSeconds * dBytesPerSecond);
        nAllowed = std::min(nAllowed, static_cast<std::size_t>(m_dCredit));
    }
    m_tCredit = tNow;

    std::size_t nSent = WriteSome(m_Answers, nAllowed);
    bool bFull = nSent < nAllowed && !m_Answers.empty();
    if (!bFull) {
        const std::size_t nDisplay = WriteSome(m_Display, nAllowed - nSent);
        bFull = nDisplay < nAllowed - nSent && !m_Display.empty();
        nSent += nDisplay;
    }
    if (m_bPacing)
        m_dCredit -= static_cast<double>(nSent);

    if (!HasPendingOutput())
        return Clock::time_point::max();
    if (bFull || !m_bPacing)
        return tNow + kFullRetry;
    const double dPending = static_cast<double>(m_Answers.size() + m_Display.size());
    const double dWanted = std::min(kMinBatch, dPending) - m_dCredit;
    const auto wait = std::chrono::duration<double>(std::max(dWanted, 1.0) / dBytesPerSecond);
    return tNow + std::chrono::duration_cast<Clock::duration>(wait);
}

std::size_t CPtyLine::WriteSome(std::deque<std::uint8_t>& queue, std::size_t nMax)
{
    std::uint8_t chunk[256];
    std::size_t nDone = 0;
    while (nDone < nMax && !queue.empty()) {
        const std::size_t nChunk = std::min({nMax - nDone, queue.size(), sizeof chunk});
        std::copy_n(queue.begin(), nChunk, chunk);
        const ssize_t n = ::write(m_nMaster, chunk, nChunk);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            break; // full (nobody reads) or gone; the caller retries later
        }
        queue.erase(queue.begin(), queue.begin() + n);
        nDone += static_cast<std::size_t>(n);
    }
    return nDone;
}

CPtyLine::EWait CPtyLine::Wait(int nTimeoutMs, int nWakeFd)
{
    if (m_nMaster < 0)
        return EWait::Broken;
    // Unattended, the master reports its hang-up at once; look again after a short nap instead.
    pollfd fds[2] = {{m_bUnattended ? -1 : m_nMaster, POLLIN, 0}, {nWakeFd, POLLIN, 0}};
    const int nWait = m_bUnattended ? std::min(nTimeoutMs, kUnattendedRecheckMs) : nTimeoutMs;
    if (::poll(fds, 2, nWait) < 0 && errno != EINTR)
        return EWait::Broken;
    if (fds[1].revents & POLLIN) {
        char drain[16];
        while (::read(nWakeFd, drain, sizeof drain) > 0) {
        }
    }
    pollfd master{m_nMaster, POLLIN, 0};
    if (m_bUnattended && ::poll(&master, 1, 0) < 0)
        return EWait::Broken;
    const short nEvents = m_bUnattended ? master.revents : fds[0].revents;
    if (nEvents & (POLLERR | POLLNVAL))
        return EWait::Broken;
    m_bUnattended = (nEvents & POLLHUP) && !(nEvents & POLLIN);
    return (nEvents & POLLIN) ? EWait::Input : EWait::Idle;
}

std::size_t CPtyLine::Read(std::uint8_t* pBuffer, std::size_t nMax)
{
    if (m_nMaster < 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(m_nMaster, pBuffer, nMax);
        if (n > 0)
            return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR)
            continue;
        return 0;
    }
}
