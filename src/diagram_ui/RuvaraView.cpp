/*
 * Draws one curve document. The diagram is rendered into an image sized to the window in device
 * pixels, and paint events copy only the damaged parts before drawing the cross-hair and label
 * frame over them. Sizes are kept in logical units with y negative downward. Each render keeps a
 * copy of the axes as drawn, which zoom, statistics and axis scaling read, because printing
 * rescales the document's axes. Work on samples and axes holds m_SampleMutex against the link
 * thread.
 */
#include "diagram_ui/RuvaraView.h"

#include "diagram/DiagramExport.h"
#include "diagram/DiagramRenderer.h"
#include "diagram/LogicalPainter.h"
#include "diagram/PrintArea.h"
#include "document/RuvaraDoc.h"
#include "document/Truncation.h"
#include "scaling/AxisScalingDlg.h"
#include "statistics/StatisticsDlg.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>

namespace {

// Shows the zoomed time range while it lives: the document's own range comes back afterwards,
// while the scale computed for the zoomed range stays (it is what the window shows).
class CZoomedTimeAxis
{
public:
    // The document's limits are saved even without a zoom, but the destructor restores them only
    // when a zoom was applied; other axis fields computed while drawing stay as they are.
    CZoomedTimeAxis(CAxis& time, const STimeRange* pZoom)
        : m_Time(time), m_Saved{time.m_nMin, time.m_nMax}
    {
        if (!pZoom)
            return;
        m_bActive = true;
        m_Time.m_nMin = pZoom->nMin;
        m_Time.m_nMax = pZoom->nMax;
    }
    ~CZoomedTimeAxis()
    {
        if (!m_bActive)
            return;
        m_Time.m_nMin = m_Saved.nMin;
        m_Time.m_nMax = m_Saved.nMax;
    }
    CZoomedTimeAxis(const CZoomedTimeAxis&) = delete;
    CZoomedTimeAxis& operator=(const CZoomedTimeAxis&) = delete;

private:
    CAxis& m_Time;
    STimeRange m_Saved;
    bool m_bActive = false;
};

// Index 0 must be the time axis: m_DrawnAxes uses the same order, and ZoomTime and OnStatistics
// read index 0.
std::array<CAxis*, 5> AxesOf(CCurveData& data)
{
    return {&data.m_TimeAxis, &data.m_EgtAxis, &data.m_RpmAxis, &data.m_ThrottleAxis,
            &data.m_VoltageAxis};
}

} // namespace

CRuvaraView::CRuvaraView(CRuvaraDoc& doc, LayoutSource layout, QWidget* pParent)
    : QWidget(pParent), m_Doc(doc), m_Layout(std::move(layout))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
    setMinimumSize(100, 80);
    // Mouse moves stop when the cursor leaves the window; this removes a cross-hair left behind.
    connect(&m_CrossHairWatchdog, &QTimer::timeout, this, &CRuvaraView::OnCrossHairWatchdog);
    m_CrossHairWatchdog.start(kCrossHairWatchdogMs);
}

CRuvaraView::~CRuvaraView()
{
    // Emitted before the widget goes, so a recorder still pointing at this view can clear its
    // pointer.
    emit Destroying(this);
}

SLogicalRect CRuvaraView::GetPlotRect(bool bPrinting) const
{
    return bPrinting ? CDiagramRenderer::GetPlotRect(m_Doc, m_nPageWidth, m_nPageHeight)
                     : CDiagramRenderer::GetPlotRect(m_Doc, m_nClientWidth, m_nClientHeight);
}

QPoint CRuvaraView::ToLogical(QPointF device) const
{
    // Pixels are divided by the pixels per logical unit, and y is negated because logical y grows
    // upward. If one unit covered 0.5 pixel, pixel (100, 40) would become (200, -80); fractions
    // truncate toward zero.
    return QPoint(TruncToInt32(device.x() / CLogicalPainter::DeviceUnits(1.0, logicalDpiX())),
                  TruncToInt32(-device.y() / CLogicalPainter::DeviceUnits(1.0, logicalDpiY())));
}

QPointF CRuvaraView::ToDevice(int x, int y) const
{
    return QPointF(CLogicalPainter::DeviceUnits(x, logicalDpiX()),
                   -CLogicalPainter::DeviceUnits(y, logicalDpiY()));
}

void CRuvaraView::RefreshAxes()
{
    if (!m_Doc.m_bHasCurve)
        return;
    // The size flag is handed over once and then cleared, and the cache is dropped only when the
    // document reports that the axes changed.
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
    // The height is stored negative because logical y points upward: the client area runs from 0
    // down to minus its height.
    m_nClientHeight = -CLogicalPainter::LogicalUnits(height(), logicalDpiY());
    m_bSizeChanged = true;
    m_bCacheValid = false;
}

bool CRuvaraView::CacheFitsWindow() const
{
    // A valid cache still counts as stale after a change of size or pixel ratio; for example, a
    // 400x300 window at ratio 2 needs an 800x600 image.
    return m_bCacheValid && m_Cache.size() == size() * devicePixelRatioF();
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
    // Held through the refresh, the draw and the copy of the axes, so the link thread cannot
    // append samples in the middle of a draw.
    std::lock_guard lock(m_SampleMutex);
    RefreshAxes();
    // Taken before the zoom is applied, so ZoomTime knows the limits it may zoom out to.
    m_FullTimeRange = {m_Doc.m_TimeAxis.m_nMin, m_Doc.m_TimeAxis.m_nMax};
    {
        CZoomedTimeAxis zoom(m_Doc.m_TimeAxis, m_bZoomed ? &m_ZoomRange : nullptr);
        CDiagramRenderer(logical, m_Doc, layout, page).Draw();
    }
    const auto axes = AxesOf(m_Doc);
    // Copied after the zoom object has put the limits back, so the copy keeps the scales computed
    // for the zoomed range.
    for (std::size_t i = 0; i < axes.size(); ++i)
        m_DrawnAxes[i] = *axes[i];
    m_bCacheValid = true;
}

void CRuvaraView::RestoreDrawnScales()
{
    const auto axes = AxesOf(m_Doc);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        CAxis& axis = *axes[i];
        const CAxis& drawn = m_DrawnAxes[i];
        // Only the scale fields come back; m_nMin and m_nMax stay the document's own.
        axis.m_dRange = drawn.m_dRange;
        axis.m_dScale = drawn.m_dScale;
        axis.m_nOffset = drawn.m_nOffset;
        axis.m_dDisplayMin = drawn.m_dDisplayMin;
        axis.m_dDisplayMax = drawn.m_dDisplayMax;
    }
}

void CRuvaraView::paintEvent(QPaintEvent* pEvent)
{
    if (!CacheFitsWindow())
        RenderCache();
    QPainter painter(this);
    // Only what changed: a moved cross-hair repaints two thin strips.
    const qreal dRatio = m_Cache.devicePixelRatio();
    // Each damaged rectangle is scaled into image pixels: at ratio 2, the rectangle (10, 20, 5, 5)
    // reads image area (20, 40, 10, 10).
    for (const QRect& rect : pEvent->region())
        painter.drawImage(rect, m_Cache,
                          QRectF(rect.x() * dRatio, rect.y() * dRatio, rect.width() * dRatio,
                                 rect.height() * dRatio));
    if (m_bFrameShown)
        DrawLabelFrame(painter, m_ptFrame);
    if (m_bCrossShown)
        DrawCrossHair(painter, m_ptCross);
}

void CRuvaraView::PrintPage(QPrinter& printer, QPainter& painter)
{
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    const SCurveLayout layout = m_Layout ? m_Layout() : SCurveLayout();
    const QString strHeader = CDiagramRenderer::PrintHeaderText(m_Doc.GetPathName(),
                                                                m_Doc.GetTitle());
    // Held while drawing because the page rescales the document's axes and reads its samples.
    std::lock_guard lock(m_SampleMutex);
    RenderDiagramPage(painter, paper, printable, printer.logicalDpiX(), printer.logicalDpiY(),
                      m_Doc, layout, strHeader);
    // The drawn page size, for the plot rectangle of anything that asks about the page later.
    const QRect area = ComputePrintArea(paper, printable, printer.logicalDpiX(),
                                        printer.logicalDpiY());
    m_nPageWidth = CLogicalPainter::LogicalUnits(area.width(), printer.logicalDpiX());
    // Stored like the client size, with the height negative, for GetPlotRect(true).
    m_nPageHeight = -CLogicalPainter::LogicalUnits(area.height(), printer.logicalDpiY());
}

void CRuvaraView::OnAxisScaling()
{
    {
        std::lock_guard lock(m_SampleMutex);
        // Puts back the on-screen scales that printing or an export may have replaced, so the
        // dialog starts from the axes as shown.
        RestoreDrawnScales();
    }
    // On cancel the zoom and the cache stay as they are.
    if (!RunAxisScalingDlg(m_Doc, GetPlotRect(false), this))
        return;
    ResetZoom();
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

void CRuvaraView::ZoomTime(double dSteps, int nX)
{
    const SLogicalRect r = GetPlotRect(false);
    // The time axis as drawn gives the cursor's time in milliseconds, which is divided by 1000 to
    // get seconds.
    const double dCursorSeconds = TimeAtX(r, m_DrawnAxes[0], nX) / 1000.0;
    const STimeRange shown = m_bZoomed ? m_ZoomRange : m_FullTimeRange;
    STimeRange zoomed;
    const bool bZoomed = ZoomTimeRange(shown, dCursorSeconds, dSteps, m_FullTimeRange, zoomed);
    // When neither the zoom state nor the zoomed range changes, nothing is redrawn and ZoomChanged
    // is not emitted.
    if (bZoomed == m_bZoomed && (!bZoomed || zoomed == m_ZoomRange))
        return;
    m_bZoomed = bZoomed;
    m_ZoomRange = zoomed;
    InvalidateDiagram();
    emit ZoomChanged();
}

void CRuvaraView::ResetZoom()
{
    if (!m_bZoomed)
        return;
    m_bZoomed = false;
    InvalidateDiagram();
    emit ZoomChanged();
}

void CRuvaraView::wheelEvent(QWheelEvent* pEvent)
{
    // Only a vertical wheel turned with Ctrl held zooms; every other wheel event goes to the base
    // class.
    if (!(pEvent->modifiers() & Qt::ControlModifier) || pEvent->angleDelta().y() == 0) {
        QWidget::wheelEvent(pEvent);
        return;
    }
    // A standard notch of 120 gives one step (positive zooms in), and a high-resolution delta of
    // 60 gives half a step.
    ZoomTime(pEvent->angleDelta().y() / 120.0, ToLogical(pEvent->position()).x());
    pEvent->accept();
}

void CRuvaraView::OnStatistics()
{
    SCurveStatistics whole, shown;
    std::int64_t nFromMs = 0, nToMs = 0;
    {
        std::lock_guard lock(m_SampleMutex);
        const CAxis& time = m_DrawnAxes[0];
        // The displayed range in seconds becomes milliseconds, truncated: 12.3456 s gives 12345
        // ms.
        nFromMs = static_cast<std::int64_t>(time.m_dDisplayMin * 1000);
        nToMs = static_cast<std::int64_t>(time.m_dDisplayMax * 1000);
        whole = ComputeCurveStatistics(m_Doc.m_Samples);
        // Both results come from the same lock, so a sample appended between them cannot make them
        // disagree.
        shown = ComputeCurveStatistics(m_Doc.m_Samples, nFromMs, nToMs);
    }
    CStatisticsDlg dialog(whole, shown, nFromMs, nToMs, this);
    dialog.exec();
}
