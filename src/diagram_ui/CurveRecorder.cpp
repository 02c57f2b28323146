/*
 * Starts and stops recordings, each into a new document opened through the document template. The
 * recording view pointer changes only while the link mutex is held, so the link thread never meets
 * a view that is half set up or gone. A view destroyed without a stop clears the pointer through
 * its Destroying signal.
 */
#include "diagram_ui/CurveRecorder.h"

#include "diagram_ui/CurveDocTemplate.h"
#include "diagram_ui/RuvaraView.h"
#include "link/LiveData.h"

#include <utility>

CCurveRecorder::CCurveRecorder(CCurveDocTemplate& docs, CLiveData& live,
                               std::function<std::mutex*()> linkMutex, QObject* pParent)
    : QObject(pParent), m_Docs(docs), m_Live(live), m_LinkMutex(std::move(linkMutex))
{
}

std::unique_lock<std::mutex> CCurveRecorder::LockLink() const
{
    // No provider, or a provider that returns nullptr once the link has ended, gives an empty
    // lock, so start and stop still work without a link.
    std::mutex* pMutex = m_LinkMutex ? m_LinkMutex() : nullptr;
    return pMutex ? std::unique_lock(*pMutex) : std::unique_lock<std::mutex>();
}

IRecordingSink* CCurveRecorder::FindRecordingView() const
{
    return m_pRecordingView;
}

void CCurveRecorder::StartRecording()
{
    if (m_pRecordingView)
        return;
    const auto lock = LockLink();
    {
        std::lock_guard live(m_Live.m_LiveMutex);
        // Reset under the live mutex as well, so the new recording decodes from a fresh base
        // instead of the last packet of an earlier recording.
        m_Live.m_LastPacket.Reset();
    }
    CRuvaraView* pView = m_Docs.OpenNewDocument();
    pView->BeginRecording();
    connect(pView, &CRuvaraView::Destroying, this, &CCurveRecorder::OnViewDestroying,
            Qt::UniqueConnection);
    m_pRecordingView = pView;
    emit RecordingChanged(true);
}

void CCurveRecorder::StopRecording()
{
    if (!m_pRecordingView)
        return;
    const auto lock = LockLink();
    CRuvaraView* pView = std::exchange(m_pRecordingView, nullptr);
    emit RecordingChanged(false);
    pView->EndRecording();
}

void CCurveRecorder::OnViewDestroying(CRuvaraView* pView)
{
    // A window that goes without its close prompt (the program ends): the link must not
    // reach it any more.
    if (pView != m_pRecordingView)
        return;
    const auto lock = LockLink();
    m_pRecordingView = nullptr;
    emit RecordingChanged(false);
}
