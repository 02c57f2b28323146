#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// The ECU's end of a pseudo-terminal. The program opens the slave (DevicePath) as its serial
// port; this side keeps only the master, so that the slave closes completely whenever the program
// closes it (a slave held open here would keep the program's exclusive mode alive and refuse its
// next open). While nobody has the slave open the line is unattended and output is dropped, as
// on a cable with nothing at the other end.
//
// Output waits in two queues: answers (echoes, acknowledgements, replies) always go first;
// display bytes fill the line when there is nothing to answer and can be dropped when a command
// starts. With pacing on, bytes leave no faster than the baud rate that the program set on its
// side of the line.
class CPtyLine
{
public:
    using Clock = std::chrono::steady_clock;

    CPtyLine() = default;
    ~CPtyLine();
    CPtyLine(const CPtyLine&) = delete;
    CPtyLine& operator=(const CPtyLine&) = delete;

    // Creates the pseudo-terminal, raw at 9600 baud until the program sets its own mode.
    bool Open(std::string& strError);
    // Closes both ends: the program sees the device vanish.
    void Close();
    bool IsOpen() const { return m_nMaster >= 0; }
    int MasterFd() const { return m_nMaster; }
    const std::string& DevicePath() const { return m_strDevicePath; }

    void SetPacing(bool bPacing) { m_bPacing = bPacing; }
    void QueueAnswer(const std::uint8_t* pData, std::size_t nCount);
    void QueueAnswer(std::uint8_t b) { QueueAnswer(&b, 1); }
    void QueueDisplay(const std::uint8_t* pData, std::size_t nCount);
    void DropDisplay() { m_Display.clear(); }
    bool HasPendingOutput() const { return !m_Answers.empty() || !m_Display.empty(); }
    // Display bytes queued and not yet on the line.
    std::size_t DisplayBacklog() const { return m_Display.size(); }

    // Sends what the line takes now. Returns when more may be sent (Clock::time_point::max()
    // when nothing is waiting).
    Clock::time_point Flush();

    enum class EWait { Input, Idle, Broken };
    // Waits up to `nTimeoutMs` for input from the program; returns early (Idle) when `nWakeFd`
    // becomes readable, and drains it. Broken: the master itself failed.
    EWait Wait(int nTimeoutMs, int nWakeFd);

    // Reads what the program sent, without waiting. Returns the byte count; 0 when none.
    std::size_t Read(std::uint8_t* pBuffer, std::size_t nMax);

    // The baud rate the program set on the line.
    int Baud() const;

private:
    std::size_t WriteSome(std::deque<std::uint8_t>& queue, std::size_t nMax);

    int m_nMaster = -1;
    bool m_bUnattended = true; // no one has the slave open
    std::string m_strDevicePath;
    bool m_bPacing = true;
    std::deque<std::uint8_t> m_Answers;
    std::deque<std::uint8_t> m_Display;
    double m_dCredit = 0;         // bytes the line may carry now (pacing)
    Clock::time_point m_tCredit{}; // when m_dCredit was last brought up to date
};
