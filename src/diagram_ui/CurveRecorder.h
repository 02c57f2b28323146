#pragma once
#include "link/LinkHost.h"

#include <QObject>

#include <functional>
#include <mutex>

class CCurveDocTemplate;
class CLiveData;
class CRuvaraView;

// Runs the recordings: each one goes into a new curve document, whose view receives the
// samples from the link thread. Start and stop hold the link mutex, so that no frame is decoded
// while the recording view changes; the link asks for the view (FindRecordingView) under the
// same mutex. Closing the recording window ends the recording.
class CCurveRecorder : public QObject
{
    Q_OBJECT
public:
    // `linkMutex` gives the link's mutex, or nullptr once the link has ended; `live` holds the
    // decoding base that each recording starts afresh.
    CCurveRecorder(CCurveDocTemplate& docs, CLiveData& live,
                   std::function<std::mutex*()> linkMutex, QObject* pParent = nullptr);

    // A new document records (nothing happens while a recording runs).
    void StartRecording();
    // The recording view stops recording; its document keeps the samples.
    void StopRecording();

    bool IsRecording() const { return m_pRecordingView != nullptr; }
    CRuvaraView* RecordingView() const { return m_pRecordingView; }
    // On the link thread, with the link mutex held.
    IRecordingSink* FindRecordingView() const;

signals:
    // At the moment a recording starts or stops, with the link mutex held.
    void RecordingChanged(bool bRecording);

private:
    std::unique_lock<std::mutex> LockLink() const;
    void OnViewDestroying(CRuvaraView* pView);

    CCurveDocTemplate& m_Docs;
    CLiveData& m_Live;
    std::function<std::mutex*()> m_LinkMutex;
    // Written on the window thread under the link mutex, read by the link thread under it.
    CRuvaraView* m_pRecordingView = nullptr;
};
