#include "diagram_ui/RuvaraView.h"

#include "diagram/DiagramExport.h"
#include "diagram/DiagramRenderer.h"
#include "diagram/LogicalPainter.h"
#include "diagram/PrintArea.h"
#include "document/RuvaraDoc.h"
#include "scaling/AxisScalingDlg.h"

#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>

CRuvaraView::CRuvaraView(CRuvaraDoc& doc, LayoutSource layout, QWidget* pParent)
    : QWidget(pParent), m_Doc(doc), m_Layout(std::move(layout))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setMinimumSize(100, 80);
}

SLogicalRect CRuvaraView::GetPlotRect(bool bPrinting) const
{
    return bPrinting ? CDiagramRenderer::GetPlotRect(m_Doc, m_nPageWidth, m_nPageHeight)
                     : CDiagramRenderer::GetPlotRect(m_Doc, m_nClientWidth, m_nClientHeight);
}

void CRuvaraView::RefreshAxes()
{
    if (!m_Doc.m_bHasCurve)
        return;
    m_bAxesChanged = m_Doc.RefreshAxes(m_bSizeChanged);
    m_bSizeChanged = false;
    if (m_bAxesChanged)
        m_bCacheValid = false;
}

void CRuvaraView::InvalidateDiagram()
{
    m_bCacheValid = false;
    update();
}

void CRuvaraView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_nClientWidth = CLogicalPainter::LogicalUnits(width(), logicalDpiX());
    m_nClientHeight = -CLogicalPainter::LogicalUnits(height(), logicalDpiY());
    m_bSizeChanged = true;
    m_bCacheValid = false;
}

void CRuvaraView::RenderCache()
{
    const qreal dRatio = devicePixelRatioF();
    m_Cache = QImage(size() * dRatio, QImage::Format_RGB32);
    m_Cache.setDevicePixelRatio(dRatio);
    m_Cache.fill(CDiagramRenderer::kWindowBackground);
    QPainter painter(&m_Cache);
    CLogicalPainter logical(painter, logicalDpiX(), logicalDpiY());
    SDiagramPage page;
    page.nWidth = m_nClientWidth;
    page.nHeight = m_nClientHeight;
    const SCurveLayout layout = m_Layout ? m_Layout() : SCurveLayout();
    std::lock_guard lock(m_SampleMutex);
    RefreshAxes();
    CDiagramRenderer(logical, m_Doc, layout, page).Draw();
    m_bCacheValid = true;
}

void CRuvaraView::paintEvent(QPaintEvent*)
{
    if (!m_bCacheValid || m_Cache.size() != size() * devicePixelRatioF())
        RenderCache();
    QPainter painter(this);
    painter.drawImage(0, 0, m_Cache);
}

void CRuvaraView::PrintPage(QPrinter& printer, QPainter& painter)
{
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    const SCurveLayout layout = m_Layout ? m_Layout() : SCurveLayout();
    const QString strHeader = CDiagramRenderer::PrintHeaderText(m_Doc.GetPathName(),
                                                                m_Doc.GetTitle());
    std::lock_guard lock(m_SampleMutex);
    RenderDiagramPage(painter, paper, printable, printer.logicalDpiX(), printer.logicalDpiY(),
                      m_Doc, layout, strHeader);
    // The drawn page size, for the plot rectangle of anything that asks about the page later.
    const QRect area = ComputePrintArea(paper, printable, printer.logicalDpiX(),
                                        printer.logicalDpiY());
    m_nPageWidth = CLogicalPainter::LogicalUnits(area.width(), printer.logicalDpiX());
    m_nPageHeight = -CLogicalPainter::LogicalUnits(area.height(), printer.logicalDpiY());
}

void CRuvaraView::OnAxisScaling()
{
    if (RunAxisScalingDlg(m_Doc, GetPlotRect(false), this))
        InvalidateDiagram();
}

void CRuvaraView::ToggleThrottleCurve()
{
    m_Doc.m_bShowThrottle = !m_Doc.m_bShowThrottle;
    m_Doc.SetModifiedFlag();
    InvalidateDiagram();
}

void CRuvaraView::ToggleVoltageCurve()
{
    m_Doc.m_bShowVoltage = !m_Doc.m_bShowVoltage;
    m_Doc.SetModifiedFlag();
    InvalidateDiagram();
}
