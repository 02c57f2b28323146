// The mouse in the diagram view: the cross-hair with its read-out, markers set by a left click
// with their labels dragged into place, markers removed by a right click.
#include "diagram_ui/RuvaraView.h"

#include "diagram/DiagramRenderer.h"
#include "diagram/LogicalPainter.h"
#include "document/RuvaraDoc.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

// The cross-hair's horizontal line reaches over the extra axes when they are shown.
constexpr int kExtraAxisWidth = 140;
// The label box's padding around its texts.
constexpr int kLabelPaddingX = 7;
constexpr int kLabelPaddingY = 5;

// The pixel row or column a device position falls into.
int PixelOf(double dDevice)
{
    // Uses floor, not truncation, so negative positions fall into the pixel below: -0.5 gives -1,
    // not 0.
    return static_cast<int>(std::floor(dDevice));
}

} // namespace

// The plot rectangle in device coordinates, normalized so it has a positive size whichever corner
// the conversion puts higher.
QRectF CRuvaraView::PlotDeviceRect() const
{
    const SLogicalRect r = GetPlotRect(false);
    return QRectF(ToDevice(r.left, r.top), ToDevice(r.right, r.bottom)).normalized();
}

// The caller holds m_SampleMutex and has checked for at least two samples. The sample nearest the
// cursor time is copied, but its time becomes the cursor's own. When no curve is picked, or
// snapping is off, EGT and RPM are instead read from the cursor height on their own axes. nCrossY
// is the y the cross-hair is drawn at: the picked curve's, or the cursor's.
CRuvaraView::SCursorReadout CRuvaraView::CursorReadout(const SLogicalRect& r, QPoint p, bool bSnap)
{
    const auto& samples = m_Doc.m_Samples;
    const std::int32_t nTime = TimeAtX(r, m_Doc.m_TimeAxis, p.x());
    const CEcuPacket& sample = samples[m_SampleFinder.Find(samples, nTime)];
    SCursorReadout readout;
    readout.values = sample;
    readout.values.m_nTime = nTime;
    readout.nSamples = static_cast<long long>(samples.size());
    const SCurvePick pick =
        bSnap ? PickCurve(r, m_Doc, sample, p.y()) : SCurvePick{SCurvePick::kNone, p.y()};
    readout.nCrossY = pick.nY;
    if (pick.eCurve == SCurvePick::kNone) {
        readout.values.m_nEgt = ValueAtY(r, m_Doc.m_EgtAxis, p.y());
        readout.values.m_nRpm = ValueAtY(r, m_Doc.m_RpmAxis, p.y());
    }
    return readout;
}

void CRuvaraView::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPointF device = pEvent->position();
    // Leaving the plot hides the cross-hair, which then restores the status to the newest sample.
    if (!PlotDeviceRect().contains(device)) {
        HideCrossHair();
        QWidget::mouseMoveEvent(pEvent);
        return;
    }
    const SLogicalRect r = GetPlotRect(false);
    const QPoint p = ToLogical(device);
    // While a label is dragged, only the dragged frame follows the mouse. The cross-hair stays
    // hidden, and the frame is repainted only when its point changed.
    if (m_nDragSample >= 0) {
        m_ptLabelPos = LabelPositionAt(r, p.x(), p.y());
        HideCrossHair();
        if (!m_bFrameShown || m_ptFrame != p)
            MoveLabelFrame(p);
        return;
    }
    std::optional<SCursorReadout> readout;
    {
        std::lock_guard lock(m_SampleMutex);
        if (m_Doc.m_Samples.size() >= 2) {
            RestoreDrawnScales();
            readout = CursorReadout(r, p, true);
        }
    }
    if (readout)
        ShowStatus(readout->values, readout->nSamples, true);
    // The horizontal line snaps to the curve CursorReadout picked. Without a readout it stays at
    // the cursor.
    MoveCrossHair(QPoint(p.x(), readout ? readout->nCrossY : p.y()));
    QWidget::mouseMoveEvent(pEvent);
}

void CRuvaraView::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLeftButtonDown(pEvent->position().toPoint());
    else if (pEvent->button() == Qt::RightButton)
        OnRightButtonDown(pEvent->position().toPoint());
    else
        QWidget::mousePressEvent(pEvent);
}

// The caller holds the lock. Returns nothing below two samples, otherwise the index of the sample
// the finder matches to the time under x.
std::optional<std::size_t> CRuvaraView::SampleIndexAt(const SLogicalRect& r, QPoint p)
{
    if (m_Doc.m_Samples.size() < 2)
        return std::nullopt;
    RestoreDrawnScales();
    return m_SampleFinder.Find(m_Doc.m_Samples, TimeAtX(r, m_Doc.m_TimeAxis, p.x()));
}

// A left click outside the plot goes to axis scaling. During a recording markers are refused with
// a warning. Inside the plot, the click sets the marker of the curve picked at the clicked sample
// and starts dragging its label. A click that picks no curve only beeps.
void CRuvaraView::OnLeftButtonDown(QPoint device)
{
    if (!PlotDeviceRect().contains(device)) {
        OnAxisScaling();
        return;
    }
    if (m_Doc.m_bLiveRecording) {
        QMessageBox::warning(this, QStringLiteral("Ruvara"),
                             QString::fromLatin1(kNoMarkerWhileRecording));
        return;
    }
    const SLogicalRect r = GetPlotRect(false);
    const QPoint p = ToLogical(device);
    {
        std::lock_guard lock(m_SampleMutex);
        auto& samples = m_Doc.m_Samples;
        const std::optional<std::size_t> at = SampleIndexAt(r, p);
        if (!at)
            return;
        const std::size_t i = *at;
        const SCurvePick pick = PickCurve(r, m_Doc, samples[i], p.y());
        if (pick.eCurve == SCurvePick::kNone) {
            QApplication::beep();
            return;
        }
        // A marker already set stays set: the click starts a new drag of its label.
        (pick.eCurve == SCurvePick::kEgt ? samples[i].m_bEgtMarker : samples[i].m_bRpmMarker) = 1;
        m_nDragSample = static_cast<std::ptrdiff_t>(i);
    }
    m_bCrossShown = false; // the repaint below clears it
    UpdateStatusFromLast();
    // Must follow the locked block above, since MeasureMarkerLabel takes m_SampleMutex itself and
    // needs m_nDragSample already set.
    MeasureMarkerLabel();
    m_ptFrame = p;
    m_bFrameShown = true;
    m_ptLabelPos = LabelPositionAt(r, p.x(), p.y());
    InvalidateDiagram();
    m_Doc.SetModifiedFlag();
}

// Ends a label drag. The final position is stored as the sample's marker offset, and m_nDragSample
// goes back to -1, meaning no drag.
void CRuvaraView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton || m_nDragSample < 0) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    m_bFrameShown = false;
    {
        std::lock_guard lock(m_SampleMutex);
        const auto nSample = static_cast<std::size_t>(m_nDragSample);
        // The index is checked again, since the samples may have changed while the lock was not
        // held.
        if (nSample < m_Doc.m_Samples.size())
            m_Doc.m_Samples[nSample].m_ptMarkerOffset = m_ptLabelPos;
    }
    m_nDragSample = -1;
    InvalidateDiagram();
}

// Ignored during a drag or outside the plot. Removes the marker nearest the clicked sample only if
// it lies less than kMarkerRemoveDistance logical units from the click horizontally; otherwise it
// beeps. Both marker flags and the label offset are cleared together.
void CRuvaraView::OnRightButtonDown(QPoint device)
{
    if (m_nDragSample >= 0 || !PlotDeviceRect().contains(device))
        return;
    const SLogicalRect r = GetPlotRect(false);
    const QPoint p = ToLogical(device);
    {
        std::lock_guard lock(m_SampleMutex);
        auto& samples = m_Doc.m_Samples;
        const std::optional<std::size_t> at = SampleIndexAt(r, p);
        if (!at)
            return;
        const std::optional<std::size_t> marked = NearestMarkedSample(samples, *at);
        if (!marked
            || std::abs(CDiagramRenderer::PositionX(r, m_Doc.m_TimeAxis, samples[*marked].m_nTime)
                        - p.x())
                   >= kMarkerRemoveDistance) {
            QApplication::beep();
            return;
        }
        CEcuPacket& sample = samples[*marked];
        sample.m_bEgtMarker = 0;
        sample.m_bRpmMarker = 0;
        sample.m_ptMarkerOffset = {};
    }
    InvalidateDiagram();
    m_Doc.SetModifiedFlag();
}

// Hides the cross-hair when the pointer has left the plot, or when another widget lies over it,
// even though no mouse move inside the plot reported it. Does nothing while a label is dragged.
void CRuvaraView::OnCrossHairWatchdog()
{
    if (m_nDragSample >= 0 || !m_bCrossShown)
        return;
    const QPoint global = QCursor::pos();
    if (!PlotDeviceRect().contains(mapFromGlobal(global))
        || QApplication::widgetAt(global) != this)
        HideCrossHair();
}

// Repaints only the regions of the new cross-hair and, if one was shown, the old one. It is a
// no-op when nothing moved.
void CRuvaraView::MoveCrossHair(QPoint p)
{
    if (m_bCrossShown && m_ptCross == p)
        return;
    QRegion changed = CrossHairRegion(p);
    if (m_bCrossShown)
        changed += CrossHairRegion(m_ptCross);
    m_ptCross = p;
    m_bCrossShown = true;
    update(changed);
}

void CRuvaraView::HideCrossHair()
{
    if (!m_bCrossShown)
        return;
    m_bCrossShown = false;
    update(CrossHairRegion(m_ptCross));
    UpdateStatusFromLast();
}

void CRuvaraView::MoveLabelFrame(QPoint p)
{
    // Both the new and the old frame rectangle get a 2-pixel margin in the region to repaint.
    QRegion changed = LabelFrameRect(p).adjusted(-2, -2, 2, 2);
    if (m_bFrameShown)
        changed += LabelFrameRect(m_ptFrame).adjusted(-2, -2, 2, 2);
    m_ptFrame = p;
    m_bFrameShown = true;
    update(changed);
}

// Precondition: m_nDragSample is a valid index. The texts are taken under the lock and measured
// with the renderer's font on a 1x1 scratch image. The width is the widest text. The height is the
// first two lines at 1.2 spacing plus the third: heights of 10 each give (10 + 10) * 1.2 + 10 =
// 34.
void CRuvaraView::MeasureMarkerLabel()
{
    std::array<QString, 3> texts;
    {
        std::lock_guard lock(m_SampleMutex);
        texts = CDiagramRenderer::MarkerLabelTexts(
            m_Doc.m_Samples[static_cast<std::size_t>(m_nDragSample)]);
    }
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CLogicalPainter logical(painter, logicalDpiX(), logicalDpiY());
    logical.SetFont(QString::fromLatin1(CDiagramRenderer::kFontFamily),
                    CDiagramRenderer::kFontHeight);
    int w[3], h[3];
    for (int i = 0; i < 3; ++i)
        logical.TextExtent(texts[i], w[i], h[i]);
    m_sizeLabel = QSize(std::max({w[0], w[1], w[2]}),
                        static_cast<int>((h[0] + h[1]) * 1.2 + h[2]));
}

// Device pixel lines for the cross-hair. The horizontal line runs across the plot and reaches
// kExtraAxisWidth logical units further left when throttle is shown, and further right when
// voltage is shown. The vertical line spans the plot from top to bottom.
CRuvaraView::SCrossHairLines CRuvaraView::CrossHairLines(QPoint p) const
{
    const SLogicalRect r = GetPlotRect(false);
    const int x0 = PixelOf(ToDevice(r.left - (m_Doc.m_bShowThrottle ? kExtraAxisWidth : 0), 0).x());
    const int x1 = PixelOf(ToDevice(r.right + (m_Doc.m_bShowVoltage ? kExtraAxisWidth : 0), 0).x());
    const int y0 = PixelOf(ToDevice(0, r.top).y());
    const int y1 = PixelOf(ToDevice(0, r.bottom).y());
    const int x = PixelOf(ToDevice(p.x(), 0).x());
    const int y = PixelOf(ToDevice(0, p.y()).y());
    return {QLine(x0, y, x1, y), QLine(x, y0, x, y1)};
}

QRegion CRuvaraView::CrossHairRegion(QPoint p) const
{
    const SCrossHairLines lines = CrossHairLines(p);
    const QPoint margin(1, 1);
    // Each line's rectangle is grown by one pixel on every side to form the repaint region.
    QRegion region(QRect(lines.horizontal.p1() - margin, lines.horizontal.p2() + margin));
    region += QRect(lines.vertical.p1() - margin, lines.vertical.p2() + margin);
    return region;
}

// The rectangle is in widget pixels. Scaling by the cache's pixel ratio picks the matching cache
// pixels: with a ratio of 2, the rectangle (10, 5, 1x100) copies the source (20, 10, 2x200).
void CRuvaraView::DrawInverted(QPainter& painter, const QRect& rect) const
{
    // The cached diagram's own pixels, inverted: what drawing with an inverting pen shows, at
    // the cost of copying a one-pixel strip.
    const qreal dRatio = m_Cache.devicePixelRatio();
    const QRectF source(QPointF(rect.topLeft()) * dRatio, QSizeF(rect.size()) * dRatio);
    QImage strip = m_Cache.copy(source.toRect());
    strip.invertPixels();
    painter.drawImage(rect, strip);
}

void CRuvaraView::DrawCrossHair(QPainter& painter, QPoint p) const
{
    const SCrossHairLines lines = CrossHairLines(p);
    const QLine& h = lines.horizontal;
    const QLine& v = lines.vertical;
    // An inverted pixel inverted twice would show its original colour again, so no pixel is
    // covered twice.
    DrawInverted(painter, QRect(QPoint(h.x1(), h.y1()), QPoint(h.x2(), h.y1())));
    // The vertical line leaves out the crossing, which the horizontal one has inverted already.
    DrawInverted(painter, QRect(QPoint(v.x1(), v.y1()), QPoint(v.x1(), h.y1() - 1)));
    DrawInverted(painter, QRect(QPoint(v.x1(), h.y1() + 1), QPoint(v.x1(), v.y2())));
}

// The frame around the label text at p: from p.x() minus the padding to p.x() plus the label width
// plus the padding. Vertically it runs from p.y() plus the padding to p.y() minus the label height
// minus the padding, in logical units, before being floored to device pixels.
QRect CRuvaraView::LabelFrameRect(QPoint p) const
{
    const QPointF topLeft = ToDevice(p.x() - kLabelPaddingX, p.y() + kLabelPaddingY);
    const QPointF bottomRight = ToDevice(p.x() + m_sizeLabel.width() + kLabelPaddingX,
                                         p.y() - m_sizeLabel.height() - kLabelPaddingY);
    return QRect(QPoint(PixelOf(topLeft.x()), PixelOf(topLeft.y())),
                 QPoint(PixelOf(bottomRight.x()), PixelOf(bottomRight.y())));
}

void CRuvaraView::DrawLabelFrame(QPainter& painter, QPoint p) const
{
    const QRect frame = LabelFrameRect(p);
    // The top and bottom edges take the corners. The side edges stop one pixel short of each, so
    // no corner is inverted twice.
    DrawInverted(painter, QRect(frame.topLeft(), QPoint(frame.right(), frame.top())));
    DrawInverted(painter, QRect(QPoint(frame.left(), frame.bottom()), frame.bottomRight()));
    DrawInverted(painter, QRect(QPoint(frame.left(), frame.top() + 1),
                                QPoint(frame.left(), frame.bottom() - 1)));
    DrawInverted(painter, QRect(QPoint(frame.right(), frame.top() + 1),
                                QPoint(frame.right(), frame.bottom() - 1)));
}
