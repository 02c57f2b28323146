/*
 * Connects the curve-document template to the main frame. It creates the template on the frame's
 * MDI area, together with the application's store and a callback that supplies the curve layout.
 * It then gives the frame a file opener, the recent-file actions, and handlers for the document
 * commands; their enabled and checked predicates ask the template for its current state. Signals
 * keep the frame in step: a changed recent-file list rebuilds the menus, a change of document
 * state refreshes command states, closing the last document clears the sample panes, and a layout
 * change repaints every view. The diagram commands are installed last, on the same template.
 */
#include "app/CurveDocuments.h"

#include "app/CommandTable.h"
#include "app/DiagramCommands.h"
#include "app/MainFrame.h"
#include "app/RuvaraApp.h"
#include "diagram_ui/CurveDocTemplate.h"
#include "diagram_ui/RecentFileList.h"

CCurveDocTemplate* InstallCurveDocuments(CRuvaraApp& app, CMainFrame& frame)
{
    const CAppSettings& settings = app.Settings();
    // The settings are read on each call, so the template gets the current colour and pen
    // thickness, not values copied at install time; the settings object must outlive the template.
    auto layout = [&settings] {
        SCurveLayout layout;
        layout.CurveColor = settings.CurveColor;
        layout.CurvePenThickness = settings.CurvePenThickness;
        return layout;
    };
    // The frame is the parent and deletes the template; the lambdas below hold references to both,
    // which stay valid while both live.
    auto* pTemplate = new CCurveDocTemplate(*frame.MdiArea(), app.Store(), layout, &frame);
    CCurveDocTemplate& docs = *pTemplate;

    frame.SetDocumentOpener([&docs](const QString& strPath) { return docs.OpenDocumentFile(strPath); });
    // Set now and again on every Changed signal, because the frame builds its File menu from the
    // list it was last given.
    frame.SetRecentFileActions(docs.RecentFiles().Actions());
    QObject::connect(&docs.RecentFiles(), &CRecentFileList::Changed, &frame,
                     [&frame, &docs] { frame.SetRecentFileActions(docs.RecentFiles().Actions()); });
    QObject::connect(&docs, &CCurveDocTemplate::DocumentStateChanged, &frame,
                     &CMainFrame::UpdateCommandUI);
    QObject::connect(&docs, &CCurveDocTemplate::LastDocumentClosed, &frame,
                     &CMainFrame::ClearSampleValues);
    // The template is the context object, so this connection ends when the template is deleted.
    QObject::connect(&app, &CRuvaraApp::CurveLayoutChanged, pTemplate, [&docs] {
        for (CRuvaraView* pView : docs.Views())
            pView->InvalidateDiagram();
    });

    // Close, comments and the curve toggles need only an active document; saving, printing and
    // exporting also need CanSaveOrPrint.
    auto active = [&docs] { return docs.HasActiveDocument(); };
    auto savable = [&docs] { return docs.CanSaveOrPrint(); };
    frame.SetCommandHandler(ID_FILE_CLOSE, [&docs] { docs.OnFileClose(); }, active);
    frame.SetCommandHandler(ID_FILE_SAVE, [&docs] { docs.OnFileSave(); }, savable);
    frame.SetCommandHandler(ID_FILE_SAVE_AS, [&docs] { docs.OnFileSaveAs(); }, savable);
    frame.SetCommandHandler(ID_FILE_PRINT, [&docs] { docs.OnFilePrint(); }, savable);
    frame.SetCommandHandler(ID_FILE_PRINT_PREVIEW, [&docs] { docs.OnFilePrintPreview(); }, savable);
    // Has no enable predicate, so UpdateCommandUI keeps Print Setup enabled whenever its handler
    // is set.
    frame.SetCommandHandler(ID_FILE_PRINT_SETUP,
                            [&docs, &frame] { docs.PrintSettings().PrintSetup(&frame); });
    frame.SetCommandHandler(ID_FILE_EXPORT_CSV, [&docs] { docs.OnExportCsv(); }, savable);
    frame.SetCommandHandler(ID_FILE_EXPORT_PNG, [&docs] { docs.OnExportPng(); }, savable);
    frame.SetCommandHandler(ID_FILE_EXPORT_PDF, [&docs] { docs.OnExportPdf(); }, savable);
    // Passing a checked predicate makes the action checkable; its check mark follows HasComments,
    // IsThrottleShown or IsVoltageShown.
    frame.SetCommandHandler(ID_ENTER_COMMENTS, [&docs] { docs.OnEnterComments(); }, active,
                            [&docs] { return docs.HasComments(); });
    frame.SetCommandHandler(ID_THROTTLE_CURVE, [&docs] { docs.OnThrottleCurve(); }, active,
                            [&docs] { return docs.IsThrottleShown(); });
    frame.SetCommandHandler(ID_VOLTAGE_CURVE, [&docs] { docs.OnVoltageCurve(); }, active,
                            [&docs] { return docs.IsVoltageShown(); });
    InstallDiagramCommands(app, frame, docs);
    return pTemplate;
}
