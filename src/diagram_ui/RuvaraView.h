#pragma once
#include "diagram/CurveLayout.h"
#include "diagram/LogicalRect.h"
#include "diagram_tools/DiagramPicking.h"
#include "diagram_tools/TimeZoom.h"
#include "document/Axis.h"
#include "link/LinkHost.h"
#include "link/RecordingClock.h"

#include <QEvent>
#include <QImage>
#include <QLine>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>

class CRuvaraDoc;
class QPainter;
class QPrinter;

// The diagram window of one curve document. It draws the diagram once into a cached image and
// shows that image until the document, the layout, the zoom or the size changes; the cross-hair
// and the frame of a dragged marker label are drawn over it, so moving them never redraws the
// curves. While it records, samples arrive from the link thread (AppendSample) and only their
// new segments are drawn into the image.
class CRuvaraView : public QWidget, public IRecordingSink
{
    Q_OBJECT
public:
    using LayoutSource = std::function<SCurveLayout()>;
    // Shows a sample in the status bar: the sample (for the cursor, its time and values there),
    // the number of samples and whether it is the read-out under the cursor.
    using StatusSink = std::function<void(const CEcuPacket&, long long, bool)>;

    // Posted by AppendSample for each new sample.
    static constexpr QEvent::Type kNewSampleEvent = static_cast<QEvent::Type>(QEvent::User + 10);
    static constexpr int kCrossHairWatchdogMs = 300;
    static constexpr const char* kNoMarkerWhileRecording =
        "Markers can only be set when the recording has been stopped.";

    CRuvaraView(CRuvaraDoc& doc, LayoutSource layout, QWidget* pParent = nullptr);
    ~CRuvaraView() override;

    CRuvaraDoc& GetDocument() const { return m_Doc; }
    void SetStatusSink(StatusSink sink) { m_StatusSink = std::move(sink); }

    // The plot rectangle on screen, or on the page being printed.
    SLogicalRect GetPlotRect(bool bPrinting) const;
    // Brings the document's axes up to date before drawing; the caller holds m_SampleMutex.
    void RefreshAxes();
    // Drops the cached diagram and repaints (after the document or the layout changed).
    void InvalidateDiagram();

    // Draws the printed page on a painter opened on `printer` (paper or preview).
    void PrintPage(QPrinter& printer, QPainter& painter);

    // The axis scaling dialog on this diagram, starting from the axes as shown; on OK the
    // document takes the new axes, the zoom ends and the diagram is redrawn.
    void OnAxisScaling();

    // The curve toggles: the document keeps the flag (and is modified), the view redraws.
    void ToggleThrottleCurve();
    void ToggleVoltageCurve();

    // Recording. Begin and end run on the window thread with the link mutex held;
    // AppendSample runs on the link thread with the link mutex held.
    void BeginRecording();
    void AppendSample(const CEcuPacket& sample) override;
    void EndRecording();
    // The last sample in the status bar (with at least 2 samples).
    void UpdateStatusFromLast();

    // Time zoom, for this window only: the document keeps its axes. `dSteps` > 0 zooms in
    // around the time at logical x `nX`.
    void ZoomTime(double dSteps, int nX);
    bool IsZoomed() const { return m_bZoomed; }
    void ResetZoom();
    // The statistics of the whole recording and of the time range shown.
    void OnStatistics();

    // The overlays, in logical units.
    bool IsCrossHairShown() const { return m_bCrossShown; }
    QPoint CrossHairPoint() const { return m_ptCross; }
    bool IsDraggingLabel() const { return m_nDragSample >= 0; }

    // Widget pixels and the diagram's logical units (0.1 mm, y upward) of this window.
    QPoint ToLogical(QPointF device) const;
    QPointF ToDevice(int x, int y) const;

    // Guards the document's samples, data range and axes against the link thread, which appends
    // samples while a recording runs. Nothing done under it takes another lock.
    std::mutex m_SampleMutex;

signals:
    // From the destructor, while the view still answers: a recording into it must end.
    void Destroying(CRuvaraView* pView);
    void ZoomChanged();

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    // What the status bar shows for a point of the plot, and where the cross-hair goes.
    struct SCursorReadout {
        CEcuPacket values;
        long long nSamples = 0;
        int nCrossY = 0;
    };

    void RenderCache();
    bool CacheFitsWindow() const;
    // The axes' scales as last drawn on screen, back into the document (printing and exports
    // scale the same axes for their page). The caller holds m_SampleMutex.
    void RestoreDrawnScales();
    // Under m_SampleMutex: the sample under logical point `p` of the plot `r`; none with fewer
    // than 2 samples (clicks then do nothing but move the cross-hair).
    std::optional<std::size_t> SampleIndexAt(const SLogicalRect& r, QPoint p);
    void OnNewSample();
    void DrawNewSegments(const SLogicalRect& r, std::size_t nStart);
    void ShowStatus(const CEcuPacket& sample, long long nSamples, bool bCursor) const;
    // Under m_SampleMutex, with at least 2 samples: the read-out at `p` (step through the
    // curves only with `bSnap`).
    SCursorReadout CursorReadout(const SLogicalRect& r, QPoint p, bool bSnap);

    // Mouse work.
    QRectF PlotDeviceRect() const;
    void OnLeftButtonDown(QPoint device);
    void OnRightButtonDown(QPoint device);
    void OnCrossHairWatchdog();
    void MoveCrossHair(QPoint p);
    void HideCrossHair();
    void MoveLabelFrame(QPoint p);
    void MeasureMarkerLabel();
    struct SCrossHairLines {
        QLine horizontal; // over the plot and the extra axes
        QLine vertical;   // over the plot
    };
    SCrossHairLines CrossHairLines(QPoint p) const;
    QRegion CrossHairRegion(QPoint p) const;
    QRect LabelFrameRect(QPoint p) const;
    void DrawInverted(QPainter& painter, const QRect& rect) const;
    void DrawCrossHair(QPainter& painter, QPoint p) const;
    void DrawLabelFrame(QPainter& painter, QPoint p) const;

    CRuvaraDoc& m_Doc;
    LayoutSource m_Layout;
    StatusSink m_StatusSink;
    int m_nClientWidth = 0;  // logical units
    int m_nClientHeight = 0; // logical units, negative
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    bool m_bSizeChanged = false;
    bool m_bAxesChanged = false;
    QImage m_Cache;
    bool m_bCacheValid = false;
    // The five axes (time, EGT, RPM, throttle, voltage) as last drawn on screen.
    std::array<CAxis, 5> m_DrawnAxes;

    // Live update.
    std::size_t m_nDrawnCount = 0; // samples drawn by the live update
    CRecordingClock m_Clock;       // guarded by m_SampleMutex
    CSampleFinder m_SampleFinder;  // guarded by m_SampleMutex

    // Zoom: the time range shown instead of the document's, and the document's own.
    bool m_bZoomed = false;
    STimeRange m_ZoomRange;
    STimeRange m_FullTimeRange;

    // Overlays and the label drag.
    QTimer m_CrossHairWatchdog;
    bool m_bCrossShown = false;
    QPoint m_ptCross;
    bool m_bFrameShown = false;
    QPoint m_ptFrame;
    QSize m_sizeLabel;
    CEcuPacket::SPoint m_ptLabelPos;
    // The sample whose label is dragged, by index (the array may move), or -1.
    std::ptrdiff_t m_nDragSample = -1;
};
