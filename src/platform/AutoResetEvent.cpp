/*
 * Implements the events on one process-wide mutex. Set marks the event and wakes one thread in
 * Wait plus every WaitAny registered on it; whichever wait sees the flag first under the lock
 * clears it. WaitAny registers a private condition on both events for the length of the wait and
 * removes it before returning.
 */
#include "platform/AutoResetEvent.h"

#include <algorithm>

namespace {
// One lock for all events keeps waiting on two events simple; each wait still sleeps on a
// condition of its own, so a Set wakes only the threads that wait for that event.
std::mutex& EventLock()
{
    static std::mutex lock;
    return lock;
}

template <typename Predicate>
bool WaitFor(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
             unsigned timeoutMs, Predicate ready)
{
    if (timeoutMs == CAutoResetEvent::kInfinite) {
        condition.wait(lock, ready);
        return true;
    }
    return condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}
} // namespace

void CAutoResetEvent::Set()
{
    std::lock_guard lock(EventLock());
    m_bSignalled = true;
    m_Condition.notify_one();
    for (std::condition_variable* pWaiter : m_AnyWaiters)
        pWaiter->notify_one();
}

void CAutoResetEvent::Reset()
{
    std::lock_guard lock(EventLock());
    m_bSignalled = false;
}

bool CAutoResetEvent::Wait(unsigned timeoutMs)
{
    std::unique_lock lock(EventLock());
    if (!WaitFor(m_Condition, lock, timeoutMs, [this] { return m_bSignalled; }))
        return false;
    m_bSignalled = false;
    return true;
}

int CAutoResetEvent::WaitAny(CAutoResetEvent& first, CAutoResetEvent& second, unsigned timeoutMs)
{
    std::unique_lock lock(EventLock());
    std::condition_variable condition;
    // Registration happens under the shared lock, and the predicate checks both flags before
    // sleeping, so a Set that comes before the wait is not missed.
    first.m_AnyWaiters.push_back(&condition);
    second.m_AnyWaiters.push_back(&condition);
    const bool bSeen = WaitFor(condition, lock, timeoutMs,
                               [&] { return first.m_bSignalled || second.m_bSignalled; });
    for (CAutoResetEvent* pEvent : {&first, &second})
        std::erase(pEvent->m_AnyWaiters, &condition);
    if (!bSeen)
        return -1;
    // Checking first before second makes first win when both are set, and only the winner is
    // cleared.
    CAutoResetEvent& seen = first.m_bSignalled ? first : second;
    seen.m_bSignalled = false;
    return &seen == &first ? 0 : 1;
}
