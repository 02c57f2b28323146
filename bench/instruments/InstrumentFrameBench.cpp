// One instrument frame: copy of the background, two needles, two readouts, the two display rows
// and the voltage bar. Target: under 2 ms.
#include "instruments/InstrumentPanel.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "instruments_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

CLiveData::DisplayText Rows()
{
    CLiveData::DisplayText text{};
    std::memcpy(text[0].data(), "EGT650\xB0""C TH: 75%", 16);
    std::memcpy(text[1].data(), "112.5rpm F12.34V", 16);
    return text;
}

void BM_InstrumentFrame(benchmark::State& state)
{
    EnsureGuiApplication();
    CInstrumentPanel panel;
    const CLiveData::DisplayText text = Rows();
    CEcuPacket sample;
    sample.m_nUb = 12100;
    sample.m_bUbShown = state.range(0) == 0;
    sample.m_nPump = 12340;
    int n = 0;
    QImage frame;
    for (auto _ : state) {
        // A changing value each frame, as the link delivers them.
        sample.m_nEgt = 600 + n % 200;
        sample.m_nRpm = 60000 + (n % 500) * 100;
        ++n;
        panel.RenderFrame(frame, sample, text, false);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_InstrumentFrame)->Arg(0)->Arg(1)->ArgName("pump")->Unit(benchmark::kMicrosecond);

void BM_InstrumentBackground(benchmark::State& state)
{
    EnsureGuiApplication();
    for (auto _ : state) {
        CInstrumentPanel panel;
        benchmark::DoNotOptimize(panel.Background().constBits());
    }
}
BENCHMARK(BM_InstrumentBackground)->Unit(benchmark::kMicrosecond);

} // namespace
