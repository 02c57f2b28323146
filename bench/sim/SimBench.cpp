// The simulated ECU's costs: a whole flash image through the pseudo-terminal without pacing
// (what the flash tests pay), and the CPU the sim takes while it streams at 9600 baud.
#include "platform/SerialPort.h"
#include "sim/SimulatedEcu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

namespace {

// Reads exactly `nCount` bytes, or fewer when the line stays empty for a second.
std::size_t ReadExactly(CSerialPort& port, std::uint8_t* pBuffer, std::size_t nCount)
{
    std::size_t nDone = 0;
    int nEmpty = 0;
    while (nDone < nCount && nEmpty < 10) {
        std::size_t nRead = 0;
        if (port.Read(pBuffer + nDone, nCount - nDone, nRead) != IByteStream::EReadResult::Ok)
            break;
        nEmpty = nRead == 0 ? nEmpty + 1 : 0;
        nDone += nRead;
    }
    return nDone;
}

void BM_FlashImageUnpaced(benchmark::State& state)
{
    std::vector<std::uint8_t> image(CSimulatedEcu::kImageSize);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 13);
    for (auto _ : state) {
        state.PauseTiming();
        CSimOptions options;
        options.m_bPacing = false;
        options.m_bFirmware = false;
        CSimulatedEcu ecu(options);
        std::string strError;
        CSerialPort port;
        if (!ecu.Start(strError) || port.Open(ecu.DevicePath(), 9600) != CSerialPort::OpenOk) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        std::uint8_t ready = 0;
        port.PurgeInput();
        if (ReadExactly(port, &ready, 1) != 1 || ready != 'F') {
            state.SkipWithError("no flash-ready byte");
            return;
        }
        state.ResumeTiming();

        std::uint8_t answer[65];
        for (std::size_t nOffset = 0; nOffset < image.size(); nOffset += 64) {
            port.Write(image.data() + nOffset, 64);
            if (ReadExactly(port, answer, sizeof answer) != sizeof answer) {
                state.SkipWithError("block not answered");
                return;
            }
        }
        if (!ecu.WaitFor([](const CSimStatus& status) { return status.m_nFlashesCompleted == 1; },
                         std::chrono::seconds(5)))
            state.SkipWithError("image not stored");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_FlashImageUnpaced)->Unit(benchmark::kMillisecond);

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
         + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall time of a paced stream with the program reading it, and the CPU share of the whole
// process (sim and reader together) as the counter cpu_percent; the target is below 1 %.
void BM_StreamPacedCpu(benchmark::State& state)
{
    CSimOptions options;
    options.m_eProfile = ESimProfile::Run;
    CSimulatedEcu ecu(options);
    std::string strError;
    CSerialPort port;
    if (!ecu.Start(strError) || port.Open(ecu.DevicePath(), 9600) != CSerialPort::OpenOk) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    double dCpu = 0;
    double dWall = 0;
    std::size_t nBytes = 0;
    for (auto _ : state) {
        const double dCpuStart = CpuSeconds();
        const auto tStart = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - tStart < std::chrono::seconds(3)) {
            std::uint8_t buffer[256];
            std::size_t nRead = 0;
            port.Read(buffer, sizeof buffer, nRead);
            nBytes += nRead;
        }
        const double dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        state.SetIterationTime(dSeconds);
        dWall += dSeconds;
        dCpu += CpuSeconds() - dCpuStart;
    }
    state.counters["cpu_percent"] = 100 * dCpu / dWall;
    state.counters["bytes_per_s"] = nBytes / dWall;
}
BENCHMARK(BM_StreamPacedCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
