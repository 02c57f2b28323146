/*
 * Manages the open curve documents, one view per document, each in a CChildFrame in the MDI area
 * and listed in m_Frames. Opening, new documents, saving, closing, printing and the curve toggles
 * act on the active sub-window's view. Window activation, zoom, document changes and frame
 * destruction emit DocumentStateChanged so command states are refreshed, and LastDocumentClosed
 * fires when the last frame is destroyed. Each frame's close callback runs SaveModified, which
 * stops a live recording and offers to save. Files join the recent list on a successful open or
 * save and leave it when they no longer exist.
 */
#include "diagram_ui/CurveDocTemplate.h"

#include "diagram_ui/ChildFrame.h"
#include "diagram_ui/RecentFileList.h"
#include "document/RuvaraDoc.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>

namespace {
const QString kCaption = QStringLiteral("Ruvara");
}

CCurveDocTemplate::CCurveDocTemplate(QMdiArea& area, QSettings& store,
                                     CRuvaraView::LayoutSource layout, QObject* pParent)
    : QObject(pParent), m_Area(area), m_Layout(std::move(layout)),
      m_pRecentFiles(new CRecentFileList(store, this))
{
    // The recent list opens a path through the same route as File Open, including the check for an
    // already open window.
    connect(m_pRecentFiles, &CRecentFileList::OpenRequested, this,
            [this](const QString& strPath) { OpenDocumentFile(strPath); });
    connect(&m_Area, &QMdiArea::subWindowActivated, this, &CCurveDocTemplate::DocumentStateChanged);
    // Shows the newly active view's last sample in the status; the cast yields null both for other
    // sub-windows and when none is active.
    connect(&m_Area, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* pWindow) {
        if (auto* pFrame = qobject_cast<CChildFrame*>(pWindow))
            pFrame->View()->UpdateStatusFromLast();
    });
}

CCurveDocTemplate::~CCurveDocTemplate() = default;

QWidget* CCurveDocTemplate::DialogParent() const
{
    return m_Area.window();
}

bool CCurveDocTemplate::OpenDocumentFile(const QString& strPath)
{
    // Absolute paths make the same file given relatively match; only an exact string match counts
    // as already open.
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    for (CChildFrame* pFrame : m_Frames) {
        if (pFrame->View()->GetDocument().GetPathName() == strAbsolute) {
            m_Area.setActiveSubWindow(pFrame);
            return true;
        }
    }
    auto* pDoc = new CRuvaraDoc;
    QString strError;
    if (!pDoc->OnOpenDocument(strAbsolute, strError)) {
        // On failure the document is discarded before the message, and no window is created.
        delete pDoc;
        QMessageBox::warning(DialogParent(), kCaption,
                             QStringLiteral("Unable to open the RUR-Curve \"%1\".\n\n%2")
                                 .arg(QDir::toNativeSeparators(strAbsolute), strError));
        // Only a file that no longer exists leaves the recent list; one that exists but fails to
        // load stays.
        if (!QFileInfo::exists(strAbsolute))
            m_pRecentFiles->Remove(strAbsolute);
        return false;
    }
    CreateWindow(pDoc);
    m_pRecentFiles->Add(strAbsolute);
    return true;
}

CRuvaraView* CCurveDocTemplate::OpenNewDocument()
{
    auto* pDoc = new CRuvaraDoc;
    pDoc->OnNewDocument();
    // The counter only increases, so untitled names are not reused in a run: Curve1, Curve2, and
    // so on.
    pDoc->SetTitle(QStringLiteral("Curve%1").arg(++m_nUntitledCount));
    return CreateWindow(pDoc);
}

CRuvaraView* CCurveDocTemplate::CreateWindow(CRuvaraDoc* pDoc)
{
    auto* pView = new CRuvaraView(*pDoc, m_Layout);
    // Parenting makes Qt delete the document together with its view.
    pDoc->setParent(pView); // the document lives as long as its one view
    pView->SetStatusSink(m_StatusSink);
    connect(pView, &CRuvaraView::ZoomChanged, this, &CCurveDocTemplate::DocumentStateChanged);
    // The close callback saves with the view as the dialog parent.
    auto* pFrame = new CChildFrame(pView, [this, pDoc, pView] {
        return SaveModified(*pDoc, pView);
    });
    m_Frames << pFrame;
    // Fires when WA_DeleteOnClose deletes the frame; the frame leaves the list before the signals,
    // so their handlers see the remaining frames.
    connect(pFrame, &QObject::destroyed, this, [this, pFrame] {
        m_Frames.removeOne(pFrame);
        if (m_Frames.isEmpty())
            emit LastDocumentClosed();
        emit DocumentStateChanged();
    });
    for (auto signal : {&CRuvaraDoc::ModifiedChanged, &CRuvaraDoc::CommentsChanged})
        connect(pDoc, signal, this, &CCurveDocTemplate::DocumentStateChanged);
    m_Area.addSubWindow(pFrame);
    // A new window takes three quarters of the area, as new document windows usually do (of
    // a usual main window while the area is not shown yet, at start-up).
    const QSize area = m_Area.isVisible() ? m_Area.viewport()->size() : QSize(1000, 600);
    pFrame->resize(QSize(area.width() * 3 / 4, area.height() * 3 / 4)
                       .expandedTo(pFrame->minimumSize()));
    pFrame->show();
    m_Area.setActiveSubWindow(pFrame);
    emit DocumentStateChanged();
    return pView;
}

QList<CRuvaraView*> CCurveDocTemplate::Views() const
{
    QList<CRuvaraView*> views;
    for (CChildFrame* pFrame : m_Frames)
        views << pFrame->View();
    return views;
}

CRuvaraView* CCurveDocTemplate::ActiveView() const
{
    auto* pFrame = qobject_cast<CChildFrame*>(m_Area.activeSubWindow());
    return pFrame ? pFrame->View() : nullptr;
}

CRuvaraDoc* CCurveDocTemplate::ActiveDocument() const
{
    CRuvaraView* pView = ActiveView();
    return pView ? &pView->GetDocument() : nullptr;
}

bool CCurveDocTemplate::SaveModified(CRuvaraDoc& doc, QWidget* pParent)
{
    // A live recording is refused or stopped before saving is considered; the stop callback may be
    // unset.
    if (doc.m_bLiveRecording) {
        if (QMessageBox::warning(pParent, kCaption,
                                 QStringLiteral("This command stops the recording of RUR-Data.\n"),
                                 QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return false;
        if (m_StopRecording)
            m_StopRecording();
    }
    // An unmodified document closes without a question.
    if (!doc.IsModified())
        return true;
    const auto answer = QMessageBox::question(
        pParent, kCaption, QStringLiteral("Save recorded RUR-Curve \"%1\" ?").arg(doc.GetTitle()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    // No discards the changes and lets the window close.
    if (answer == QMessageBox::No)
        return true;
    // A document saved before is saved to its path without a dialog.
    if (!doc.GetPathName().isEmpty())
        return SaveDocument(doc, doc.GetPathName(), pParent);
    const QString strPath = QFileDialog::getSaveFileName(
        pParent, QStringLiteral("Save As"), doc.GetTitle() + QStringLiteral(".ecu"),
        QString::fromLatin1(kFileFilter));
    // Cancelling the dialog or a failed save refuses the close.
    return !strPath.isEmpty() && SaveDocument(doc, strPath, pParent);
}

bool CCurveDocTemplate::SaveDocument(CRuvaraDoc& doc, const QString& strPath, QWidget* pParent)
{
    QString strTarget = strPath;
    // Adds .ecu only when the name has no suffix at all, so "run.txt" keeps its own extension.
    if (QFileInfo(strTarget).suffix().isEmpty())
        strTarget += QStringLiteral(".ecu");
    QString strError;
    if (!doc.OnSaveDocument(strTarget, strError)) {
        QMessageBox::warning(pParent, kCaption,
                             QStringLiteral("Unable to save the RUR-Curve \"%1\".\n\n%2")
                                 .arg(QDir::toNativeSeparators(strTarget), strError));
        return false;
    }
    // The recent list is updated only after a successful save.
    m_pRecentFiles->Add(strTarget);
    emit DocumentStateChanged();
    return true;
}

void CCurveDocTemplate::OnFileClose()
{
    // close() goes through CChildFrame::closeEvent and so through SaveModified.
    if (QMdiSubWindow* pFrame = m_Area.activeSubWindow())
        pFrame->close();
}

bool CCurveDocTemplate::OnFileSave()
{
    CRuvaraDoc* pDoc = ActiveDocument();
    // Saving is refused while recording.
    if (!pDoc || pDoc->m_bLiveRecording)
        return false;
    // A never-saved document goes to Save As.
    if (pDoc->GetPathName().isEmpty())
        return OnFileSaveAs();
    return SaveDocument(*pDoc, pDoc->GetPathName(), DialogParent());
}

bool CCurveDocTemplate::OnFileSaveAs()
{
    CRuvaraDoc* pDoc = ActiveDocument();
    if (!pDoc || pDoc->m_bLiveRecording)
        return false;
    // Proposes the current path, or the title with .ecu for a new document.
    const QString strProposed = pDoc->GetPathName().isEmpty()
                                    ? pDoc->GetTitle() + QStringLiteral(".ecu")
                                    : pDoc->GetPathName();
    const QString strPath = QFileDialog::getSaveFileName(
        DialogParent(), QStringLiteral("Save As"), strProposed, QString::fromLatin1(kFileFilter));
    return !strPath.isEmpty() && SaveDocument(*pDoc, strPath, DialogParent());
}

void CCurveDocTemplate::OnFilePrint()
{
    // Printing and preview are refused without an active view or during a live recording.
    if (CRuvaraView* pView = ActiveView(); pView && CanSaveOrPrint())
        m_PrintSettings.Print(*pView);
}

void CCurveDocTemplate::OnFilePrintPreview()
{
    if (CRuvaraView* pView = ActiveView(); pView && CanSaveOrPrint())
        m_PrintSettings.PrintPreview(*pView);
}

void CCurveDocTemplate::OnThrottleCurve()
{
    if (CRuvaraView* pView = ActiveView()) {
        // The signal refreshes the checked state of the curve commands.
        pView->ToggleThrottleCurve();
        emit DocumentStateChanged();
    }
}

void CCurveDocTemplate::OnVoltageCurve()
{
    if (CRuvaraView* pView = ActiveView()) {
        pView->ToggleVoltageCurve();
        emit DocumentStateChanged();
    }
}

bool CCurveDocTemplate::HasActiveDocument() const
{
    return ActiveDocument() != nullptr;
}

bool CCurveDocTemplate::CanSaveOrPrint() const
{
    const CRuvaraDoc* pDoc = ActiveDocument();
    return pDoc && !pDoc->m_bLiveRecording;
}

bool CCurveDocTemplate::HasComments() const
{
    const CRuvaraDoc* pDoc = ActiveDocument();
    return pDoc && pDoc->m_bHasComments;
}

bool CCurveDocTemplate::IsThrottleShown() const
{
    const CRuvaraDoc* pDoc = ActiveDocument();
    return pDoc && pDoc->m_bShowThrottle;
}

bool CCurveDocTemplate::IsVoltageShown() const
{
    const CRuvaraDoc* pDoc = ActiveDocument();
    return pDoc && pDoc->m_bShowVoltage;
}
