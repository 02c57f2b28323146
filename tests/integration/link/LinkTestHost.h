/*
 * Supplies the test side of the link. WaitUntil polls a condition with short sleeps. CLinkTestHost
 * answers the link's queries for port name and recording sink and stores its error reports. All
 * host state sits behind one mutex, because the link calls in while the test sets and reads it.
 */
#pragma once
#include "link/LinkHost.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Polls `condition` until it holds or `nLimitMs` has passed; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& condition, int nLimitMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nLimitMs);
    // The condition is tested before the deadline, so one that already holds returns at once;
    // later checks follow every 2 ms.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The link's owner in tests: a settable device path, the reported errors, an optional sink.
class CLinkTestHost : public ILinkHost
{
public:
    void SetPortName(const std::string& name)
    {
        std::lock_guard lock(m_Mutex);
        m_PortName = name;
    }
    void SetSink(IRecordingSink* pSink)
    {
        std::lock_guard lock(m_Mutex);
        m_pSink = pSink;
    }
    std::vector<std::string> Errors()
    {
        std::lock_guard lock(m_Mutex);
        // Returns a copy, so the caller can compare or iterate while the link keeps reporting.
        return m_Errors;
    }

    std::string GetSelectedPortName() override
    {
        std::lock_guard lock(m_Mutex);
        return m_PortName;
    }
    IRecordingSink* FindRecordingView() override
    {
        std::lock_guard lock(m_Mutex);
        return m_pSink;
    }
    void ReportLinkError(const std::string& text) override
    {
        std::lock_guard lock(m_Mutex);
        m_Errors.push_back(text);
    }

private:
    std::mutex m_Mutex;
    std::string m_PortName;
    // Not owned: the test keeps the sink alive for as long as the link may append to it.
    IRecordingSink* m_pSink = nullptr;
    std::vector<std::string> m_Errors;
};
