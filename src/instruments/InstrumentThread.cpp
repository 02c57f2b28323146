/*
 * Runs the drawing loop. It draws one frame at once, then after each pause waits for stop, new
 * data or a timeout. It redraws on data, or on a timeout when the lent state differs from the last
 * frame. Each frame alternates between two images before it goes to the sink.
 */
#include "instruments/InstrumentThread.h"

#include <chrono>

CInstrumentThread::CInstrumentThread(CLiveData& live, std::function<bool()> isPortLent,
                                     FrameSink deliver)
    : m_Live(live), m_IsPortLent(std::move(isPortLent)), m_Deliver(std::move(deliver)),
      m_Thread([this] { ThreadProc(); })
{
}

CInstrumentThread::~CInstrumentThread()
{
    {
        // Set under the mutex, so PauseOrStop cannot miss it between testing the predicate and
        // waiting.
        std::lock_guard lock(m_PauseMutex);
        m_bStopping = true;
    }
    m_PauseEnd.notify_one();
    // Wakes a thread that sits in WaitAny rather than in the pause.
    m_StopEvent.Set();
    m_FinishedEvent.Wait();
    m_Thread.join();
}

void CInstrumentThread::ThreadProc()
{
    DrawFrame();
    while (!PauseOrStop()) {
        // Results follow the order of the arguments: 0 means stop and 1 means data. Any other
        // result is treated as the timeout.
        const int nSeen = CAutoResetEvent::WaitAny(m_StopEvent, m_Live.m_DataEvent, kLentCheckMs);
        if (nSeen == 0)
            break;
        if (nSeen == 1 || m_IsPortLent() != m_bDrawnLent)
            DrawFrame();
    }
    m_FinishedEvent.Set();
}

bool CInstrumentThread::PauseOrStop()
{
    std::unique_lock lock(m_PauseMutex);
    return m_PauseEnd.wait_for(lock, std::chrono::milliseconds(kMinFrameIntervalMs),
                               [this] { return m_bStopping; });
}

void CInstrumentThread::DrawFrame()
{
    const bool bPortLent = m_IsPortLent();
    // Recorded so the loop can compare against what the window shows.
    m_bDrawnLent = bPortLent;
    CEcuPacket sample;
    CLiveData::DisplayText text{};
    if (!bPortLent) {
        // Each copy under its own mutex, never both at once.
        sample = m_Live.CopyLivePacket();
        text = m_Live.CopyDisplayText();
    }
    QImage& frame = m_Frames[m_nNextFrame];
    // Toggles between 0 and 1.
    m_nNextFrame ^= 1;
    m_Panel.RenderFrame(frame, sample, text, bPortLent);
    m_Deliver(frame);
}
