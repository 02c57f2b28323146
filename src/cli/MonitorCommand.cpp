/*
 * Implements monitor. It opens a device session, waits for new data in a loop and prints a
 * five-line block: the mirrored two-row display framed by borders, then the current values. The
 * loop ends on a stop signal or the --seconds limit, or with status 2 when the link reports a
 * failure. On a terminal each block overwrites the one before.
 */
#include "cli/CliArgs.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "link/SampleText.h"
#include "platform/Ticks.h"

#include <iostream>
#include <unistd.h>

namespace {

// Must match the lines PrintBlock writes (two borders, two display rows, one value line), since a
// redraw moves the cursor up this many lines.
constexpr int kBlockLines = 5;

// One display row (Latin-1 from the ECU) as UTF-8, unused cells as blanks.
std::string DisplayRow(const std::array<char, CLiveData::kDisplayColumns + 1>& row)
{
    std::string text;
    for (int i = 0; i < CLiveData::kDisplayColumns; ++i) {
        const auto c = static_cast<unsigned char>(row[static_cast<std::size_t>(i)]);
        // Control characters, including DEL, become blanks so they cannot disturb the terminal.
        if (c < 0x20 || c == 0x7F)
            text += ' ';
        else if (c < 0x80)
            text += static_cast<char>(c);
        else {
            // Latin-1 maps directly onto two-byte UTF-8; for example, 0xB0 gives 0xC0|2 = 0xC2,
            // then 0x80|0x30 = 0xB0.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// On a terminal the block is redrawn in place; elsewhere each update is appended as plain text.
void PrintBlock(CLiveData& live, bool bTerminal, bool bRedraw)
{
    // "\x1b[K" clears the rest of each line, so a shorter new line leaves nothing of the old one
    // behind.
    const char* pEol = bTerminal ? "\x1b[K\n" : "\n";
    const CEcuPacket sample = live.CopyLivePacket();
    const CLiveData::DisplayText display = live.CopyDisplayText();
    if (bTerminal && bRedraw)
        std::cout << "\x1b[" << kBlockLines << "A";
    std::cout << "+----------------+" << pEol
              << "|" << DisplayRow(display[0]) << "|" << pEol
              << "|" << DisplayRow(display[1]) << "|" << pEol
              << "+----------------+" << pEol
              << SampleText::Egt(sample.m_nEgt) << "  " << sample.m_nRpm << " rpm  "
              << SampleText::Throttle(sample) << "  "
              << SampleText::Voltage(sample.m_nUb, sample.m_nPump, sample.m_bUbShown,
                                     sample.m_bPumpFp)
              << pEol << std::flush;
}

} // namespace

// Shows the live values and the mirrored display in the terminal until Ctrl+C (or --seconds).
int RunMonitor(const CommandArgs& args)
{
    auto valueOptions = CCliSession::ValueOptions();
    valueOptions.insert("seconds");
    const CCliArgs cli(args, valueOptions, CCliSession::Flags());
    // Checked before the session opens, so a bad --seconds fails without touching the device.
    const auto nSeconds = cli.Number("seconds", 1);
    CCliSession session(cli);
    InstallStopHandler();
    session.Start();

    // Decides between redrawing in place and appending plain blocks, for example when output goes
    // to a file.
    const bool bTerminal = ::isatty(STDOUT_FILENO);
    bool bShown = false;
    const std::uint32_t nStart = GetTickCount32();
    while (!StopRequested()) {
        // --seconds 90, for example, ends the loop once 90000 ms have passed since nStart.
        if (nSeconds && TicksSince(nStart) >= static_cast<std::uint32_t>(*nSeconds * 1000))
            break;
        // A wait lasts at most 200 ms, so the stop flag and the time limit are rechecked at least
        // that often.
        const bool bData = session.WaitForData(200);
        // Checked after every wait, whether or not data came, because a failure also ends the
        // wait.
        if (const std::string failure = session.Failure(); !failure.empty()) {
            std::cerr << "ruvara-cli: " << failure << "\n";
            return 2;
        }
        if (bData) {
            PrintBlock(session.Live(), bTerminal, bShown);
            bShown = true;
        }
    }
    return 0;
}
