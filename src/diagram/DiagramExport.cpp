/*
 * Renders the diagram through CDiagramRenderer onto a 96-dpi image, a printed page or a PDF. Each
 * path wraps the QPainter in a CLogicalPainter, sizes an SDiagramPage in logical units, refreshes
 * the axes and draws. WriteDiagramPdf sets up a borderless landscape A4 writer and hands its whole
 * page to RenderDiagramPage.
 */
#include "diagram/DiagramExport.h"

#include "diagram/DiagramRenderer.h"
#include "diagram/LogicalPainter.h"
#include "diagram/PrintArea.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
constexpr double kScreenDpi = 96.0;
constexpr int kPdfResolution = 600;
} // namespace

QImage RenderDiagramImage(CCurveData& data, const SCurveLayout& layout, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // 96 dots per inch over 0.0254 m per inch is about 3779.5, stored as 3780 dots per meter.
    const int nDotsPerMeter = qRound(kScreenDpi / 0.0254);
    image.setDotsPerMeterX(nDotsPerMeter);
    image.setDotsPerMeterY(nDotsPerMeter);
    image.fill(CDiagramRenderer::kWindowBackground);

    QPainter painter(&image);
    CLogicalPainter logical(painter, kScreenDpi, kScreenDpi);
    SDiagramPage page;
    logical.ToLogical(QPointF(size.width(), size.height()), page.nWidth, page.nHeight);
    data.RefreshAxes(false);
    CDiagramRenderer(logical, data, layout, page).Draw();
    return image;
}

void RenderDiagramPage(QPainter& painter, const QRect& paper, const QRect& printable,
                       double dDpiX, double dDpiY, CCurveData& data, const SCurveLayout& layout,
                       const QString& strHeader)
{
    const QRect area = ComputePrintArea(paper, printable, dDpiX, dDpiY);
    CLogicalPainter logical(painter, dDpiX, dDpiY, area.topLeft());
    SDiagramPage page;
    page.bPrinting = true;
    page.strHeader = strHeader;
    page.nWidth = logical.LogicalWidth(area.width());
    // Logical page heights are negative; GetPlotRect adds the bottom margin to this value.
    page.nHeight = -static_cast<int>(area.height() / logical.ScaleY());
    data.RefreshAxes(false);
    CDiagramRenderer(logical, data, layout, page).Draw();
}

bool WriteDiagramPdf(const QString& strPath, CCurveData& data, const SCurveLayout& layout,
                     const QString& strHeader, QString& strError)
{
    QPdfWriter writer(strPath);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(0, 0, 0, 0)));
    writer.setTitle(strHeader);
    writer.setCreator(QStringLiteral("Ruvara 2.5"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        strError = QStringLiteral("Unable to write the file %1.").arg(strPath);
        return false;
    }
    // With zero margins the whole paper is printable, so the same rectangle serves as both.
    const QRect paper = writer.pageLayout().fullRectPixels(kPdfResolution);
    RenderDiagramPage(painter, paper, paper, kPdfResolution, kPdfResolution, data, layout,
                      strHeader);
    // A write that fails while finishing the file is reported here rather than at begin().
    if (!painter.end()) {
        strError = QStringLiteral("Unable to write the file %1.").arg(strPath);
        return false;
    }
    return true;
}
