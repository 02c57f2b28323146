#pragma once
#include "diagram/CurveLayout.h"
#include "diagram/LogicalRect.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <mutex>

class CRuvaraDoc;
class QPainter;
class QPrinter;

// The diagram window of one curve document. It draws the diagram once into a cached image and
// shows that image until the document, the layout or the size changes, so overlays drawn over
// it later never cost a redraw of the curves.
class CRuvaraView : public QWidget
{
    Q_OBJECT
public:
    using LayoutSource = std::function<SCurveLayout()>;

    CRuvaraView(CRuvaraDoc& doc, LayoutSource layout, QWidget* pParent = nullptr);

    CRuvaraDoc& GetDocument() const { return m_Doc; }

    // The plot rectangle on screen, or on the page being printed.
    SLogicalRect GetPlotRect(bool bPrinting) const;
    // Brings the document's axes up to date before drawing; the caller holds m_SampleMutex.
    void RefreshAxes();
    // Drops the cached diagram and repaints (after the document or the layout changed).
    void InvalidateDiagram();

    // Draws the printed page on a painter opened on `printer` (paper or preview).
    void PrintPage(QPrinter& printer, QPainter& painter);

    // The axis scaling dialog on this diagram; on OK the document takes the new axes and the
    // diagram is redrawn.
    void OnAxisScaling();

    // The curve toggles: the document keeps the flag (and is modified), the view redraws.
    void ToggleThrottleCurve();
    void ToggleVoltageCurve();

    // Guards the document's samples, data range and axes against the link thread, which appends
    // samples while a recording runs.
    std::mutex m_SampleMutex;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void RenderCache();

    CRuvaraDoc& m_Doc;
    LayoutSource m_Layout;
    int m_nClientWidth = 0;  // logical units
    int m_nClientHeight = 0; // logical units, negative
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    bool m_bSizeChanged = false;
    bool m_bAxesChanged = false;
    QImage m_Cache;
    bool m_bCacheValid = false;
};
