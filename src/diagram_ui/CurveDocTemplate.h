#pragma once
#include "diagram_ui/PrintSettings.h"
#include "diagram_ui/RuvaraView.h"

#include <QList>
#include <QObject>

#include <functional>

class CChildFrame;
class CRecentFileList;
class CRuvaraDoc;
class QMdiArea;
class QSettings;

// The curve documents of the main window: each one with its view in a child frame of the MDI
// area. Opens files (menu, command line, dropped files, recent list), makes new untitled
// documents, and carries the document commands for the active window: close, save, save as,
// print, preview, print setup, comments, curve toggles and the exports.
class CCurveDocTemplate : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kFileFilter = "RUR-Curves (*.ecu)";

    CCurveDocTemplate(QMdiArea& area, QSettings& store, CRuvaraView::LayoutSource layout,
                      QObject* pParent = nullptr);
    ~CCurveDocTemplate() override;

    // Opens a curve file in a new window, or activates the window that has it open already.
    // Tells the user why a file could not be opened and returns false then.
    bool OpenDocumentFile(const QString& strPath);
    // A new, empty, untitled document ("Curve1", "Curve2", ...) in a new window.
    CRuvaraView* OpenNewDocument();

    // The views of the open documents, in the order they were opened.
    QList<CRuvaraView*> Views() const;
    CRuvaraView* ActiveView() const;
    CRecentFileList& RecentFiles() { return *m_pRecentFiles; }
    CPrintSettings& PrintSettings() { return m_PrintSettings; }

    // Asked before a document closes: a recording document asks to stop the recording, a
    // modified one whether to save. True when it may close.
    bool SaveModified(CRuvaraDoc& doc, QWidget* pParent);
    // Stops the recording of the given document (set by whoever runs recordings).
    void SetRecordingStopper(std::function<void()> stopper) { m_StopRecording = std::move(stopper); }
    // Where the views show sample values (the status bar); for the views opened afterwards.
    void SetStatusSink(CRuvaraView::StatusSink sink) { m_StatusSink = std::move(sink); }

    // Commands on the active document.
    void OnFileClose();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnEnterComments();
    void OnExportCsv();
    void OnExportPng();
    void OnExportPdf();
    void OnThrottleCurve();
    void OnVoltageCurve();

    // Command states: a document is active; it is active and not recording (save, print,
    // export); its comments file exists; its curves are shown.
    bool HasActiveDocument() const;
    bool CanSaveOrPrint() const;
    bool HasComments() const;
    bool IsThrottleShown() const;
    bool IsVoltageShown() const;

signals:
    // A document changed state (modified, saved, comments, curve toggles, activation): the
    // command states may have changed.
    void DocumentStateChanged();
    // The last curve window closed.
    void LastDocumentClosed();

private:
    CRuvaraView* CreateWindow(CRuvaraDoc* pDoc);
    bool SaveDocument(CRuvaraDoc& doc, const QString& strPath, QWidget* pParent);
    CRuvaraDoc* ActiveDocument() const;
    QWidget* DialogParent() const;

    QMdiArea& m_Area;
    CRuvaraView::LayoutSource m_Layout;
    CRecentFileList* m_pRecentFiles;
    CPrintSettings m_PrintSettings;
    std::function<void()> m_StopRecording;
    CRuvaraView::StatusSink m_StatusSink;
    QList<CChildFrame*> m_Frames;
    int m_nUntitledCount = 0;
};
