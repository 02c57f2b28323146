#include "../document/EightHourRecording.h"
#include "diagram/DiagramExport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

void EnsureGuiApplication()
{
    static int argc = 1;
    static char szName[] = "diagram_bench";
    static char* argv[] = {szName, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// A full redraw of an 8-hour recording into a 1920 x 1080 image: background, axes, the four
// curves (reduced per pixel column) and the markers with their label boxes.
void BM_FullRedraw1920x1080(benchmark::State& state)
{
    EnsureGuiApplication();
    CCurveData data;
    FillEightHourRecording(data);
    const SCurveLayout layout;
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderDiagramImage(data, layout, QSize(1920, 1080)));
}

} // namespace

BENCHMARK(BM_FullRedraw1920x1080)->Unit(benchmark::kMillisecond);
