// The comments and export commands of the curve documents.
#include "diagram_ui/CurveDocTemplate.h"

#include "diagram/DiagramExport.h"
#include "diagram/DiagramRenderer.h"
#include "document/CurveCsv.h"
#include "document/RuvaraDoc.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QUrl>

#include <mutex>
#include <sstream>

namespace {

// The caption of every message box in this file.
const QString kCaption = QStringLiteral("Ruvara");

// The document's own name with another extension, in the document's folder.
QString ProposedExportPath(const CRuvaraDoc& doc, const QString& strSuffix)
{
    // An unsaved document has only its title, so the proposal is a bare file name and the dialog
    // picks the folder.
    if (doc.GetPathName().isEmpty())
        return doc.GetTitle() + strSuffix;
    const QFileInfo file(doc.GetPathName());
    // completeBaseName drops only the last suffix, so "run.1.ecu" proposes "run.1.csv".
    return file.dir().filePath(file.completeBaseName() + strSuffix);
}

QString AskExportPath(QWidget* pParent, const CRuvaraDoc& doc, const QString& strSuffix,
                      const QString& strFilter)
{
    QString strPath = QFileDialog::getSaveFileName(
        pParent, QStringLiteral("Export"), ProposedExportPath(doc, strSuffix), strFilter);
    // A name typed without an extension gets the export's suffix; a cancelled dialog returns
    // empty, which every caller treats as abort.
    if (!strPath.isEmpty() && QFileInfo(strPath).suffix().isEmpty())
        strPath += strSuffix;
    return strPath;
}

void ReportExportFailure(QWidget* pParent, const QString& strPath, const QString& strReason)
{
    QMessageBox::warning(pParent, kCaption,
                         QStringLiteral("Unable to export to \"%1\".\n\n%2")
                             .arg(QDir::toNativeSeparators(strPath), strReason));
}

} // namespace

void CCurveDocTemplate::OnEnterComments()
{
    CRuvaraDoc* pDoc = ActiveDocument();
    if (!pDoc)
        return;
    QWidget* pParent = DialogParent();
    // Refused for a never-saved document, since the comments path is taken from the document's own
    // file.
    if (pDoc->GetPathName().isEmpty()) {
        QMessageBox::warning(
            pParent, kCaption,
            QStringLiteral("In order to enter comments the curve must be saved at least once."));
        return;
    }
    // Refreshed first so m_bHasComments is current before deciding whether to create the file.
    pDoc->RefreshComments();
    const QString strPath = pDoc->GetCommentsPath();
    if (!pDoc->m_bHasComments) {
        QFile file(strPath);
        // NewOnly makes the open fail if the file already exists, so an existing comments file is
        // never truncated.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            QMessageBox::warning(pParent, kCaption,
                                 QStringLiteral("Unable to create information-textfile %1")
                                     .arg(QDir::toNativeSeparators(strPath)));
            return;
        }
    }
    // The second refresh takes in a file just created, and the signal updates the command states.
    pDoc->RefreshComments();
    emit DocumentStateChanged();
    // Opens the file with whatever the desktop associates with it; the message appears only when
    // that fails.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strPath))) {
        QMessageBox::warning(pParent, kCaption,
                             QStringLiteral("No editor is associated with standard text files.\n\n"
                                            "Please double-click on a .txt file in Explorer to "
                                            "create an association."));
    }
}

void CCurveDocTemplate::OnExportCsv()
{
    CRuvaraDoc* pDoc = ActiveDocument();
    // CanSaveOrPrint refuses while a live recording runs.
    if (!pDoc || !CanSaveOrPrint())
        return;
    const QString strPath = AskExportPath(DialogParent(), *pDoc, QStringLiteral(".csv"),
                                          QStringLiteral("CSV files (*.csv)"));
    if (strPath.isEmpty())
        return;
    // The CSV is built in memory under the sample lock, so the lock is not held while the disk is
    // written.
    std::ostringstream text;
    {
        std::lock_guard lock(ActiveView()->m_SampleMutex);
        WriteCurveCsv(text, *pDoc);
    }
    const std::string strText = text.str();
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any existing
    // file unchanged.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(strText.data(), static_cast<qint64>(strText.size()))
               != static_cast<qint64>(strText.size())
        || !file.commit()) {
        ReportExportFailure(DialogParent(), strPath, file.errorString());
    }
}

void CCurveDocTemplate::OnExportPng()
{
    CRuvaraView* pView = ActiveView();
    if (!pView || !CanSaveOrPrint())
        return;
    const QString strPath = AskExportPath(DialogParent(), pView->GetDocument(),
                                          QStringLiteral(".png"),
                                          QStringLiteral("PNG images (*.png)"));
    if (strPath.isEmpty())
        return;
    // The window's own size, or a full-HD picture when the window is small.
    QSize size = pView->size().expandedTo(QSize(1920, 1080));
    QImage image;
    {
        std::lock_guard lock(pView->m_SampleMutex);
        // Without a layout source the default layout is used.
        image = RenderDiagramImage(pView->GetDocument(), m_Layout ? m_Layout() : SCurveLayout(),
                                   size);
    }
    if (!image.save(strPath, "PNG"))
        ReportExportFailure(DialogParent(), strPath, QStringLiteral("The image could not be written."));
}

void CCurveDocTemplate::OnExportPdf()
{
    CRuvaraView* pView = ActiveView();
    if (!pView || !CanSaveOrPrint())
        return;
    CRuvaraDoc& doc = pView->GetDocument();
    const QString strPath = AskExportPath(DialogParent(), doc, QStringLiteral(".pdf"),
                                          QStringLiteral("PDF files (*.pdf)"));
    if (strPath.isEmpty())
        return;
    // The header text is computed before taking the lock; only the PDF writing holds it.
    const QString strHeader = CDiagramRenderer::PrintHeaderText(doc.GetPathName(), doc.GetTitle());
    QString strError;
    bool bWritten;
    {
        std::lock_guard lock(pView->m_SampleMutex);
        bWritten = WriteDiagramPdf(strPath, doc, m_Layout ? m_Layout() : SCurveLayout(), strHeader,
                                   strError);
    }
    if (!bWritten)
        ReportExportFailure(DialogParent(), strPath, strError);
}
