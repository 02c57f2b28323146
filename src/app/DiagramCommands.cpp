/*
 * Creates the curve recorder and connects it between the application, the frame and the document
 * template. The recorder gets a callback that looks up the link's mutex on each call. The
 * application gets a finder for the recording view, and the template gets a way to stop a
 * recording. The recorder's RecordingChanged signal updates the application's flag and the record
 * menu text, then queues a refresh of all command states. After that, the recording and diagram
 * commands are registered with their predicates, and the template's sample read-outs are sent to
 * the frame's status panes.
 */
#include "app/DiagramCommands.h"

#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/RuvaraApp.h"
#include "diagram_ui/CurveDocTemplate.h"
#include "diagram_ui/CurveRecorder.h"
#include "link/EcuLink.h"

#include <QAction>

void InstallDiagramCommands(CRuvaraApp& app, CMainFrame& frame, CCurveDocTemplate& docs)
{
    // The link's mutex while the main frame has its link.
    auto linkMutex = [&app]() -> std::mutex* {
        CMainFrame* pFrame = app.MainFrame();
        CEcuLink* pLink = pFrame ? pFrame->LinkIfAny() : nullptr;
        return pLink ? &pLink->LinkMutex() : nullptr;
    };
    // The frame is the parent and owns the recorder; the raw pointer captured below stays valid
    // while the frame lives.
    auto* pRecorder = new CCurveRecorder(docs, app, linkMutex, &frame);
    {
        // The link thread asks for the recording view under this mutex, and already runs.
        std::lock_guard lock(frame.Link().LinkMutex());
        app.SetRecordingViewFinder([pRecorder] { return pRecorder->FindRecordingView(); });
    }
    docs.SetRecordingStopper([pRecorder] { pRecorder->StopRecording(); });
    QObject::connect(pRecorder, &CCurveRecorder::RecordingChanged, &frame, [&app](bool bRecording) {
        app.SetRecording(bRecording);
        // Not while the main frame goes. The link mutex is held here: the other command states
        // are refreshed after it has been released.
        if (CMainFrame* pFrame = app.MainFrame()) {
            pFrame->CommandAction(ID_RECORD_ON_OFF)->setText(RecordMenuText(bRecording));
            // Only the text change happens at once. The refresh runs later from the event loop,
            // after this handler has returned.
            QMetaObject::invokeMethod(pFrame, &CMainFrame::UpdateCommandUI, Qt::QueuedConnection);
        }
    });

    // Start is enabled only while idle. Stop needs both a running recording and a recording view.
    // On/off is enabled when idle, or when there is a view to stop. For example, while recording
    // with no recording view left, both Stop and on/off are disabled.
    auto hasRecordingView = [pRecorder] { return pRecorder->RecordingView() != nullptr; };
    frame.SetCommandHandler(
        ID_START_RECORDING, [pRecorder] { pRecorder->StartRecording(); },
        [&app] { return !app.IsRecording(); });
    frame.SetCommandHandler(
        ID_STOP_RECORDING, [pRecorder] { pRecorder->StopRecording(); },
        [&app, hasRecordingView] { return app.IsRecording() && hasRecordingView(); });
    frame.SetCommandHandler(
        ID_RECORD_ON_OFF,
        [&app, pRecorder] {
            if (app.IsRecording())
                pRecorder->StopRecording();
            else
                pRecorder->StartRecording();
        },
        [&app, hasRecordingView] { return !app.IsRecording() || hasRecordingView(); });

    // bCursor reaches ShowSampleValues as bAlways, which forces the recording format even while
    // nothing records.
    docs.SetStatusSink([&frame](const CEcuPacket& sample, long long nSamples, bool bCursor) {
        frame.ShowSampleValues(sample, nSamples, bCursor);
    });
    auto active = [&docs] { return docs.HasActiveDocument(); };
    frame.SetCommandHandler(
        ID_AXIS_SCALING,
        [&docs] {
            if (CRuvaraView* pView = docs.ActiveView())
                pView->OnAxisScaling();
        },
        active);
    // Enabled only while the active view is zoomed; menus re-check this each time one opens.
    frame.SetCommandHandler(
        ID_VIEW_RESET_ZOOM,
        [&docs] {
            if (CRuvaraView* pView = docs.ActiveView())
                pView->ResetZoom();
        },
        [&docs] {
            CRuvaraView* pView = docs.ActiveView();
            return pView && pView->IsZoomed();
        });
    frame.SetCommandHandler(
        ID_VIEW_STATISTICS,
        [&docs] {
            if (CRuvaraView* pView = docs.ActiveView())
                pView->OnStatistics();
        },
        active);
}
