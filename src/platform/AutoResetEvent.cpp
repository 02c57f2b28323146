#include "platform/AutoResetEvent.h"

namespace {
// All events share one lock and one condition: waiting on two events then needs no extra
// machinery, and the handful of events in the program never contend in practice.
std::mutex& EventLock()
{
    static std::mutex lock;
    return lock;
}
std::condition_variable& EventCondition()
{
    static std::condition_variable condition;
    return condition;
}

template <typename Predicate>
bool WaitFor(std::unique_lock<std::mutex>& lock, unsigned timeoutMs, Predicate ready)
{
    if (timeoutMs == CAutoResetEvent::kInfinite) {
        EventCondition().wait(lock, ready);
        return true;
    }
    return EventCondition().wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}
} // namespace

void CAutoResetEvent::Set()
{
    {
        std::lock_guard lock(EventLock());
        m_bSignalled = true;
    }
    EventCondition().notify_all();
}

void CAutoResetEvent::Reset()
{
    std::lock_guard lock(EventLock());
    m_bSignalled = false;
}

bool CAutoResetEvent::Wait(unsigned timeoutMs)
{
    std::unique_lock lock(EventLock());
    if (!WaitFor(lock, timeoutMs, [this] { return m_bSignalled; }))
        return false;
    m_bSignalled = false;
    return true;
}

int CAutoResetEvent::WaitAny(CAutoResetEvent& first, CAutoResetEvent& second, unsigned timeoutMs)
{
    std::unique_lock lock(EventLock());
    if (!WaitFor(lock, timeoutMs, [&] { return first.m_bSignalled || second.m_bSignalled; }))
        return -1;
    CAutoResetEvent& seen = first.m_bSignalled ? first : second;
    seen.m_bSignalled = false;
    return &seen == &first ? 0 : 1;
}
