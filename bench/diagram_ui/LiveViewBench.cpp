// The window thread's cost of the two things that happen most often in a diagram window: a new
// sample of a recording, and a mouse move with the cross-hair, each in a window of 1920 x 1080
// pixels whose document already holds an 8-hour recording (720,000 samples). Each iteration
// includes the repaint it causes and the status bar's six panes.
#include "../document/EightHourRecording.h"
#include "app/SampleValues.h"
#include "diagram_ui/RuvaraView.h"
#include "document/RuvaraDoc.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>

#include <array>
#include <memory>

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char szName[] = "live_view_bench";
    static char* argv[] = {szName, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

// A main window with the diagram of an 8-hour recording and a status bar that shows what the
// view reads out.
class CDiagramWindow
{
public:
    CDiagramWindow()
    {
        FillEightHourRecording(m_Doc);
        m_pView = new CRuvaraView(m_Doc, [] { return SCurveLayout(); });
        m_Window.setCentralWidget(m_pView);
        for (QLabel*& pPane : m_Panes) {
            pPane = new QLabel;
            pPane->setFixedWidth(70);
            m_Window.statusBar()->addPermanentWidget(pPane);
        }
        m_pView->SetStatusSink([this](const CEcuPacket& sample, long long nSamples, bool) {
            const CSampleValueTexts texts = FormatSampleValues(sample, nSamples, true);
            for (std::size_t i = 0; i < m_Panes.size(); ++i)
                m_Panes[i]->setText(texts[i]);
        });
        m_pView->installEventFilter(&m_Paints);
        m_Window.resize(1920, 1080);
        m_Window.show();
        // Until the window is exposed and the diagram drawn once.
        QElapsedTimer waited;
        waited.start();
        while (m_Paints.m_nPaints == 0 && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        m_Paints.m_nPaints = 0;
    }

    // Everything posted so far, then the repaint of what it marked dirty (which the platform
    // would otherwise do a few milliseconds later, on its own timer).
    void Settle()
    {
        QCoreApplication::sendPostedEvents();
        QEvent updateRequest(QEvent::UpdateRequest);
        QApplication::sendEvent(&m_Window, &updateRequest);
    }

    // Paint events the view received, to show that each iteration includes its repaint.
    struct CPaintCounter : QObject {
        int m_nPaints = 0;
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            m_nPaints += pEvent->type() == QEvent::Paint;
            return false;
        }
    };

    CRuvaraDoc m_Doc;
    QMainWindow m_Window;
    CPaintCounter m_Paints;
    CRuvaraView* m_pView;
    std::array<QLabel*, 6> m_Panes{};
};

// A new sample arrives (appended as the link thread appends it, with the recording's times
// going on after the 8 hours already there) and the window thread handles it: data range,
// axis check, the new segments drawn into the cached diagram, the strip repainted, the status
// bar updated.
void BM_NewSampleAfter8Hours(benchmark::State& state)
{
    EnsureApplication();
    CDiagramWindow window;
    CRuvaraView& view = *window.m_pView;
    view.BeginRecording();
    window.Settle();
    CEcuPacket sample = window.m_Doc.m_Samples.back();
    auto append = [&] {
        sample.m_nTime += 40;
        sample.m_nEgt = 550 + (sample.m_nTime / 40) % 7;
        {
            std::lock_guard lock(view.m_SampleMutex);
            window.m_Doc.m_Samples.push_back(sample);
        }
        QCoreApplication::postEvent(&view, new QEvent(CRuvaraView::kNewSampleEvent));
    };
    append(); // the first new sample brings the live update up to the 8 hours already drawn
    window.Settle();
    for (auto _ : state) {
        state.PauseTiming();
        append();
        state.ResumeTiming();
        window.Settle();
    }
    state.counters["paints"] =
        benchmark::Counter(window.m_Paints.m_nPaints, benchmark::Counter::kAvgIterations);
    view.EndRecording();
}

// The mouse moves inside the plot: the sample under it found among 720,000, the snap to a
// curve, the read-out in the status bar, the cross-hair's old and new lines repainted.
void BM_CrossHairMoveOver8Hours(benchmark::State& state)
{
    EnsureApplication();
    CDiagramWindow window;
    CRuvaraView& view = *window.m_pView;
    const QPointF a(900, 500), b(960, 540);
    bool bAtA = false;
    for (auto _ : state) {
        const QPointF at = bAtA ? b : a;
        bAtA = !bAtA;
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        window.Settle();
    }
    state.counters["paints"] =
        benchmark::Counter(window.m_Paints.m_nPaints, benchmark::Counter::kAvgIterations);
    if (!view.IsCrossHairShown())
        state.SkipWithError("no cross-hair shown");
}

} // namespace

BENCHMARK(BM_NewSampleAfter8Hours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossHairMoveOver8Hours)->Unit(benchmark::kMicrosecond);
