/*
 * Holds one QPrinter, made on first use and then reused by print setup, print and preview, so a
 * choice made in one dialog carries into the next. Print renames PDF output after the document and
 * limits the dialog to page 1; preview draws through the dialog's paintRequested signal.
 */
#include "diagram_ui/PrintSettings.h"

#include "diagram_ui/RuvaraView.h"
#include "document/RuvaraDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

CPrintSettings::CPrintSettings() = default;
CPrintSettings::~CPrintSettings() = default;

QPrinter& CPrintSettings::EnsurePrinter()
{
    if (!m_pPrinter) {
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a printer the page goes to a PDF file, which the print dialog lets the user
        // name or exchange for a printer.
        if (QPrinterInfo::defaultPrinter().isNull()) {
            m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
            m_pPrinter->setOutputFileName(QDir::home().filePath(QStringLiteral("Ruvara.pdf")));
        }
        m_pPrinter->setPageOrientation(QPageLayout::Landscape);
    }
    return *m_pPrinter;
}

void CPrintSettings::PrintSetup(QWidget* pParent)
{
    QPageSetupDialog dialog(&EnsurePrinter(), pParent);
    dialog.exec();
}

void CPrintSettings::Print(CRuvaraView& view)
{
    QPrinter* pPrinter = &EnsurePrinter();
    // PDF output keeps the folder last chosen but takes the document's name: a document at
    // logs/run7.ecu prints to run7.pdf in that folder, and an untitled document uses its title,
    // for example Curve1.pdf.
    if (pPrinter->outputFormat() == QPrinter::PdfFormat) {
        const QFileInfo document(view.GetDocument().GetPathName());
        const QString strName = (document.fileName().isEmpty() ? view.GetDocument().GetTitle()
                                                               : document.completeBaseName())
                                + QStringLiteral(".pdf");
        pPrinter->setOutputFileName(QFileInfo(pPrinter->outputFileName()).dir().filePath(strName));
    }
    // The diagram is a single page, so both the print range and the dialog's bounds are 1 to 1.
    pPrinter->setFromTo(1, 1);
    QPrintDialog dialog(pPrinter, &view);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    // When the painter cannot start on the printer, nothing is drawn and no error is shown.
    if (painter.begin(pPrinter))
        view.PrintPage(*pPrinter, painter);
}

void CPrintSettings::PrintPreview(CRuvaraView& view)
{
    QPrinter* pPrinter = &EnsurePrinter();
    QPrintPreviewDialog dialog(pPrinter, &view);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &view,
                     [&view](QPrinter* pTarget) {
                         // The preview passes its own printer each time it asks for the page; this
                         // painter ends when the lambda returns.
                         QPainter painter(pTarget);
                         view.PrintPage(*pTarget, painter);
                     });
    dialog.exec();
}
