/*
 * Implements record. Samples decoded on the link thread are stamped and queued in a collector.
 * After each wait the command's loop takes that queue and either writes it as CSV rows at once or
 * keeps it for a curve file saved at the end. A link failure stops recording with status 2, but
 * the samples collected so far are still written.
 */
#include "cli/CliArgs.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CurveRecordingFile.h"
#include "link/RecordingClock.h"
#include "link/SampleCsv.h"
#include "platform/Ticks.h"

#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// Collects the samples of a recording on the link thread, stamped as a recording view stamps
// them; the command's thread takes them away and writes them.
class CSampleCollector : public IRecordingSink
{
public:
    void AppendSample(const CEcuPacket& sample) override
    {
        std::lock_guard lock(m_Mutex);
        CEcuPacket stamped = sample;
        // True only for the first sample of the recording.
        m_Clock.Stamp(stamped, m_nCount == 0);
        ++m_nCount;
        m_Pending.push_back(stamped);
    }

    std::vector<CEcuPacket> Take()
    {
        std::lock_guard lock(m_Mutex);
        // Hands over the whole queue and leaves an empty one, so each sample is taken exactly once
        // and the lock is held only for the swap.
        return std::exchange(m_Pending, {});
    }

    long long Count()
    {
        std::lock_guard lock(m_Mutex);
        // Counts every sample stamped, including those still queued.
        return m_nCount;
    }

private:
    std::mutex m_Mutex;
    CRecordingClock m_Clock;
    long long m_nCount = 0;
    std::vector<CEcuPacket> m_Pending;
};

bool WriteRows(std::ostream& out, const std::vector<CEcuPacket>& samples)
{
    for (const CEcuPacket& sample : samples)
        out << SampleCsv::FormatValues(sample) << '\n';
    out.flush();
    // False if any write or the flush failed.
    return static_cast<bool>(out);
}

} // namespace

// Records every decoded sample into a CSV file until Ctrl+C or --seconds.
int RunRecord(const CommandArgs& args)
{
    auto valueOptions = CCliSession::ValueOptions();
    valueOptions.insert({"out", "seconds"});
    const CCliArgs cli(args, valueOptions, CCliSession::Flags());
    // --out and --seconds are checked before the session opens the device.
    const std::string outName = cli.Required("out");
    const auto nSeconds = cli.Number("seconds", 1);
    CCliSession session(cli);

    // A name ending in ".ecu" gets a curve file, written when the recording ends; any other
    // gets CSV rows as they come.
    const bool bCurveFile = CCurveRecordingFile::IsCurveFilePath(outName);
    CCurveRecordingFile curveFile;
    std::ofstream out;
    if (!bCurveFile) {
        // The CSV file is created and its header written before the link starts, so a path that
        // cannot be written fails early.
        out.open(outName, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << "ruvara-cli: cannot write " << outName << "\n";
            return 1;
        }
        out << SampleCsv::kHeader << '\n';
    }
    auto write = [&](const std::vector<CEcuPacket>& samples) {
        if (bCurveFile) {
            curveFile.Append(samples);
            // A curve file collects in memory, so for it a write error can only show up in Save.
            return true;
        }
        return WriteRows(out, samples);
    };

    InstallStopHandler();
    CSampleCollector collector;
    session.Start();
    // The sink is set after Start, so samples decoded before this line are not recorded.
    session.SetSink(&collector);
    const std::uint32_t nStart = GetTickCount32();
    int nStatus = 0;
    while (!StopRequested()) {
        if (nSeconds && TicksSince(nStart) >= static_cast<std::uint32_t>(*nSeconds * 1000))
            break;
        // The result is ignored because the queue is taken after every wait, even one that timed
        // out.
        session.WaitForData(200);
        if (!write(collector.Take())) {
            std::cerr << "ruvara-cli: error writing " << outName << "\n";
            return 1;
        }
        // Samples taken in this round are written before a failure ends the loop.
        if (const std::string failure = session.Failure(); !failure.empty()) {
            std::cerr << "ruvara-cli: " << failure << "\n";
            nStatus = 2;
            break;
        }
    }
    // Clearing the sink first means no sample arrives after the final take below.
    session.SetSink(nullptr);
    if (!write(collector.Take())) {
        std::cerr << "ruvara-cli: error writing " << outName << "\n";
        return 1;
    }
    // The curve file is written only after the last take; Save prints its own reason on failure.
    if (bCurveFile && !curveFile.Save(outName))
        return 1;
    // The summary goes to standard error.
    std::cerr << "ruvara-cli: recorded " << collector.Count() << " samples into " << outName
              << "\n";
    return nStatus;
}
