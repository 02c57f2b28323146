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

QPrinter* CPrintSettings::EnsurePrinter(QWidget* pParent)
{
    if (m_pPrinter)
        return m_pPrinter.get();
    auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No default printer: the print dialog chooses one, or a PDF file.
        pPrinter->setOutputFormat(QPrinter::PdfFormat);
        pPrinter->setOutputFileName(QDir::home().filePath(QStringLiteral("Ruvara.pdf")));
        QPrintDialog dialog(pPrinter.get(), pParent);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
    }
    pPrinter->setPageOrientation(QPageLayout::Landscape);
    m_pPrinter = std::move(pPrinter);
    return m_pPrinter.get();
}

void CPrintSettings::PrintSetup(QWidget* pParent)
{
    if (QPrinter* pPrinter = EnsurePrinter(pParent)) {
        QPageSetupDialog dialog(pPrinter, pParent);
        dialog.exec();
    }
}

void CPrintSettings::Print(CRuvaraView& view)
{
    QPrinter* pPrinter = EnsurePrinter(&view);
    if (!pPrinter)
        return;
    if (pPrinter->outputFormat() == QPrinter::PdfFormat) {
        const QFileInfo document(view.GetDocument().GetPathName());
        const QString strName = (document.fileName().isEmpty() ? view.GetDocument().GetTitle()
                                                               : document.completeBaseName())
                                + QStringLiteral(".pdf");
        pPrinter->setOutputFileName(QFileInfo(pPrinter->outputFileName()).dir().filePath(strName));
    }
    pPrinter->setFromTo(1, 1);
    QPrintDialog dialog(pPrinter, &view);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (painter.begin(pPrinter))
        view.PrintPage(*pPrinter, painter);
}

void CPrintSettings::PrintPreview(CRuvaraView& view)
{
    QPrinter* pPrinter = EnsurePrinter(&view);
    if (!pPrinter)
        return;
    QPrintPreviewDialog dialog(pPrinter, &view);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &view,
                     [&view](QPrinter* pTarget) {
                         QPainter painter(pTarget);
                         view.PrintPage(*pTarget, painter);
                     });
    dialog.exec();
}
