/*
 * Times the curve-file codec and the document's file open and save on the generated 8-hour
 * recording. The in-memory load parses one file image built once and shared by every run, while
 * the in-memory save encodes the filled data anew on each iteration. The file benchmarks work in a
 * temporary directory; the open benchmark first writes the file once, outside the timed loop, and
 * also reports a memory estimate per sample.
 */
#include "EightHourRecording.h"
#include "document/CurveFile.h"
#include "document/RuvaraDoc.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

const std::vector<std::uint8_t>& EightHourFileImage()
{
    // Built on the first call by saving the generated recording, so the load benchmark times only
    // the parse and not the generation or the encoding.
    static const std::vector<std::uint8_t> image = [] {
        CCurveData data;
        FillEightHourRecording(data);
        return CCurveFile::Save(data);
    }();
    return image;
}

void BM_LoadFromMemory(benchmark::State& state)
{
    const auto& image = EightHourFileImage();
    for (auto _ : state) {
        CCurveData data;
        std::string strError;
        // A rejected image marks the run as failed with the loader's own message.
        if (!CCurveFile::Load(image.data(), image.size(), data, strError))
            state.SkipWithError(strError.c_str());
        benchmark::DoNotOptimize(data.m_Samples.data());
    }
    // Bytes processed are iterations times the image size, so the result reads as load throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

void BM_SaveToMemory(benchmark::State& state)
{
    CCurveData data;
    FillEightHourRecording(data);
    for (auto _ : state)
        benchmark::DoNotOptimize(CCurveFile::Save(data));
}

// The document's own open and save: a real file, mapped on open, written through a temporary
// file and renamed on save.
void BM_OpenDocumentFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("eight-hours.ecu"));
    {
        CRuvaraDoc doc;
        FillEightHourRecording(doc);
        QString strError;
        // The result of this save is not checked; a failed save shows up as a failed open in the
        // loop.
        doc.OnSaveDocument(strPath, strError);
    }
    std::size_t nBytesPerSample = 0;
    for (auto _ : state) {
        CRuvaraDoc doc;
        QString strError;
        if (!doc.OnOpenDocument(strPath, strError))
            state.SkipWithError(qPrintable(strError));
        // Document object plus the sample vector's reserved capacity, divided by the sample count;
        // with 720,000 samples and capacity equal to size, this is sizeof(CEcuPacket) plus
        // sizeof(CRuvaraDoc) / 720,000.
        nBytesPerSample = (sizeof(CRuvaraDoc) + doc.m_Samples.capacity() * sizeof(CEcuPacket))
                          / doc.m_Samples.size();
    }
    state.counters["bytes_per_sample"] = static_cast<double>(nBytesPerSample);
}

void BM_SaveDocumentFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("eight-hours.ecu"));
    CRuvaraDoc doc;
    FillEightHourRecording(doc);
    for (auto _ : state) {
        QString strError;
        // Each iteration overwrites the same path.
        if (!doc.OnSaveDocument(strPath, strError))
            state.SkipWithError(qPrintable(strError));
    }
}

} // namespace

BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocumentFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocumentFile)->Unit(benchmark::kMillisecond);
