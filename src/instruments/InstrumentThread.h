#pragma once
#include "instruments/InstrumentPanel.h"
#include "link/LiveData.h"
#include "platform/AutoResetEvent.h"

#include <QImage>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The instrument window's drawing thread: renders a panel frame whenever the live data changed
// (m_DataEvent) and hands it to `deliver`, which runs on this thread and must not block.
// The link signals on every changed display character, many times a second while the ECU
// streams; the thread draws at most every kMinFrameIntervalMs, and the signals in between collapse
// into one further frame, so the window always ends on the latest state.
class CInstrumentThread
{
public:
    static constexpr unsigned kMinFrameIntervalMs = 100;
    // Lending the port changes the panel without new data; the thread looks this often.
    static constexpr unsigned kLentCheckMs = 250;

    using FrameSink = std::function<void(const QImage&)>;

    // Draws the panel's background on the calling thread, then starts the thread, which draws a
    // first frame at once.
    CInstrumentThread(CLiveData& live, std::function<bool()> isPortLent, FrameSink deliver);
    ~CInstrumentThread(); // stops the thread and waits for it
    CInstrumentThread(const CInstrumentThread&) = delete;
    CInstrumentThread& operator=(const CInstrumentThread&) = delete;

private:
    void ThreadProc();
    void DrawFrame();
    // The pause after a frame; true when the thread is to stop. It waits on a condition of its
    // own, because every event of the program wakes the waiters of any event.
    bool PauseOrStop();

    CLiveData& m_Live;
    std::function<bool()> m_IsPortLent;
    FrameSink m_Deliver;
    bool m_bDrawnLent = false; // the last frame showed the port lent
    CInstrumentPanel m_Panel;
    // Drawn into in turn: the window shows one while the next is drawn, so neither is copied.
    QImage m_Frames[2];
    int m_nNextFrame = 0;
    CAutoResetEvent m_StopEvent;
    std::mutex m_PauseMutex;
    std::condition_variable m_PauseEnd;
    bool m_bStopping = false;
    CAutoResetEvent m_FinishedEvent;
    std::thread m_Thread;
};
