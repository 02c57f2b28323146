#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// An event that stays signalled until exactly one wait sees it; that wait clears it.
// Threads that hand work to each other (link thread, drawing thread, device tasks) meet on these.
class CAutoResetEvent
{
public:
    static constexpr unsigned kInfinite = ~0u;

    CAutoResetEvent() = default;
    CAutoResetEvent(const CAutoResetEvent&) = delete;
    CAutoResetEvent& operator=(const CAutoResetEvent&) = delete;

    void Set();
    void Reset();

    // Waits up to `timeoutMs` (kInfinite: no limit; 0: a test). True when the event was seen,
    // which also clears it.
    bool Wait(unsigned timeoutMs = kInfinite);

    // Waits for either event; returns 0 or 1 for the one seen (and cleared), -1 on time-out.
    // When both are set, `first` wins.
    static int WaitAny(CAutoResetEvent& first, CAutoResetEvent& second,
                       unsigned timeoutMs = kInfinite);

private:
    bool m_bSignalled = false;
    std::condition_variable m_Condition;                // threads in Wait
    std::vector<std::condition_variable*> m_AnyWaiters; // threads in WaitAny on this event
};
