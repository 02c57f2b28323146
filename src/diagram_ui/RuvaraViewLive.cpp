// The live recording of the diagram view: samples appended on the link thread, drawn segment by
// segment on the window thread.
#include "diagram_ui/RuvaraView.h"

#include "diagram/DiagramRenderer.h"
#include "diagram/LogicalPainter.h"
#include "document/RecordingGrowth.h"
#include "document/RuvaraDoc.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Under the lock, recomputes the extremes over all samples and puts every axis exactly on them
// before the clock starts. Setting m_bAxesChanged makes the first OnNewSample schedule a full
// repaint instead of drawing segments.
void CRuvaraView::BeginRecording()
{
    std::lock_guard lock(m_SampleMutex);
    m_Doc.UpdateDataRange(0);
    m_Doc.SetAxesToDataRange();
    m_Clock.Start();
    m_Doc.m_bLiveRecording = true;
    m_Doc.m_bHasCurve = true;
    RefreshAxes();
    m_bAxesChanged = true;
    InvalidateDiagram();
}

// Runs on the link thread. The sample is stamped after it is in the vector, with true only for the
// first sample. The lock is released before posting, so the window thread can take it in
// OnNewSample.
void CRuvaraView::AppendSample(const CEcuPacket& sample)
{
    {
        std::lock_guard lock(m_SampleMutex);
        std::vector<CEcuPacket>& samples = m_Doc.m_Samples;
        ReserveForAppend(samples);
        samples.push_back(sample);
        m_Clock.Stamp(samples.back(), samples.size() == 1);
    }
    // Posted, never sent: the link thread does not wait for the window.
    QCoreApplication::postEvent(this, new QEvent(kNewSampleEvent));
}

bool CRuvaraView::event(QEvent* pEvent)
{
    // The posted kNewSampleEvent is consumed here. Every other event goes on to QWidget.
    if (pEvent->type() == kNewSampleEvent) {
        OnNewSample();
        return true;
    }
    return QWidget::event(pEvent);
}

// Runs on the window thread once per posted event. Several samples may have arrived since the last
// one, so it works from m_nDrawnCount, the number already drawn, and only extends the data range
// over the samples after it.
void CRuvaraView::OnNewSample()
{
    const SLogicalRect r = GetPlotRect(false);
    m_Doc.SetModifiedFlag();
    std::optional<SCursorReadout> readout;
    {
        std::lock_guard lock(m_SampleMutex);
        const std::size_t nCount = m_Doc.m_Samples.size();
        m_Doc.UpdateDataRange(m_nDrawnCount);
        RefreshAxes();
        // When the axes widened, everything is drawn again, compressed into the same plot.
        if (m_bAxesChanged || !CacheFitsWindow())
            update();
        else if (nCount > m_nDrawnCount)
            DrawNewSegments(r, m_nDrawnCount > 0 ? m_nDrawnCount - 1 : 0);
        // Advanced even when a full repaint was scheduled, since that repaint covers every sample.
        // Example: with 10 drawn and 13 now, segments are drawn from index 9, so the first new
        // line joins the last drawn point, and the count becomes 13.
        m_nDrawnCount = nCount;
        // With two or more samples, the status shows the value under a visible cross-hair, or else
        // the newest sample with the count. It is sent only after the lock is released.
        if (nCount >= 2) {
            RestoreDrawnScales();
            readout = m_bCrossShown ? CursorReadout(r, m_ptCross, false)
                                    : SCursorReadout{m_Doc.m_Samples.back(),
                                                     static_cast<long long>(nCount), 0};
        }
    }
    if (readout)
        ShowStatus(readout->values, readout->nSamples, m_bCrossShown);
}

// Draws only the new part of the curves into m_Cache and repaints just the strip they cover. nLeft
// and nRight start swapped at the plot edges, so the loop's min and max leave the real x extent of
// samples nStart onward, placed on the drawn time axis.
void CRuvaraView::DrawNewSegments(const SLogicalRect& r, std::size_t nStart)
{
    const auto& samples = m_Doc.m_Samples;
    bool bMarked = false;
    int nLeft = r.right, nRight = r.left;
    for (std::size_t i = nStart; i < samples.size(); ++i) {
        const int x = CDiagramRenderer::PositionX(r, m_DrawnAxes[0], samples[i].m_nTime);
        nLeft = std::min(nLeft, x);
        nRight = std::max(nRight, x);
        bMarked = bMarked || samples[i].m_bEgtMarker || samples[i].m_bRpmMarker;
    }
    if (bMarked) {
        // A label box may lie anywhere in the plot.
        InvalidateDiagram();
        return;
    }
    RestoreDrawnScales();
    const SCurveLayout layout = m_Layout ? m_Layout() : SCurveLayout();
    {
        // The painter's scope closes before update(), so the cache is complete when the strip is
        // repainted.
        QPainter painter(&m_Cache);
        CLogicalPainter logical(painter, logicalDpiX(), logicalDpiY());
        logical.SetFont(QString::fromLatin1(CDiagramRenderer::kFontFamily),
                        CDiagramRenderer::kFontHeight);
        SDiagramPage page;
        page.nWidth = m_nClientWidth;
        page.nHeight = m_nClientHeight;
        CDiagramRenderer(logical, m_Doc, layout, page).DrawCurves(r, nStart);
    }
    // The strip between the first and the last new sample, as wide as the widest pen, within
    // the plot (the curves are clipped to it).
    int nWidest = 0;
    for (int nCurve = 0; nCurve < SCurveLayout::kCurveCount; ++nCurve)
        nWidest = std::max(nWidest, layout.PenWidth(nCurve));
    const QRectF plot = PlotDeviceRect();
    // Example: a widest pen of 3 logical units that maps to 1.5 device units gives a pad of 3.5
    // device pixels on each side.
    const double dPad = CLogicalPainter::DeviceUnits(nWidest, logicalDpiX()) + 2;
    const QRectF strip(QPointF(ToDevice(nLeft, 0).x() - dPad, plot.top() - dPad),
                       QPointF(ToDevice(nRight, 0).x() + dPad, plot.bottom() + dPad));
    update(strip.intersected(plot.adjusted(-dPad, -dPad, dPad, dPad)).toAlignedRect());
}

// Clears the live flag before recomputing the range from all samples, so the axes are refreshed in
// the stopped mode. The whole diagram is then invalidated.
void CRuvaraView::EndRecording()
{
    {
        std::lock_guard lock(m_SampleMutex);
        m_Doc.m_bLiveRecording = false;
        m_Doc.UpdateDataRange(0);
        RefreshAxes();
    }
    InvalidateDiagram();
    UpdateStatusFromLast();
}

// Copies the newest sample under the lock and reports it afterwards. With fewer than two samples
// nothing is shown.
void CRuvaraView::UpdateStatusFromLast()
{
    std::optional<CEcuPacket> last;
    long long nSamples = 0;
    {
        std::lock_guard lock(m_SampleMutex);
        nSamples = static_cast<long long>(m_Doc.m_Samples.size());
        if (nSamples >= 2)
            last = m_Doc.m_Samples.back();
    }
    if (last)
        ShowStatus(*last, nSamples, false);
}

void CRuvaraView::ShowStatus(const CEcuPacket& sample, long long nSamples, bool bCursor) const
{
    if (m_StatusSink)
        m_StatusSink(sample, nSamples, bCursor);
}
