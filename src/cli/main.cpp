/*
 * Entry point of ruvara-cli. It looks the first argument up in a fixed command table and runs the
 * matching command with the remaining arguments. A missing or unknown command and a CUsageError
 * exit with 2, and any other exception exits with 1. Otherwise the command's own status is
 * returned. The same table supplies the usage text.
 */
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include <cstring>
#include <iostream>

namespace {

// Ties each command name to its function and to the usage line printed for it.
struct SCommand {
    const char* pName;
    int (*pRun)(const CommandArgs&);
    const char* pUsage;
};

// Entries are listed in the order the usage text shows them.
const SCommand kCommands[] = {
    {"decode", RunDecode,
     "decode [FILE|-] [--radio] [--out FILE.csv]\n"
     "      raw display stream (file or standard input) to CSV, one row per frame"},
    {"monitor", RunMonitor,
     "monitor (--port PATH | --simulate) [--radio] [--seconds N]\n"
     "      live values and the ECU's display in the terminal"},
    {"record", RunRecord,
     "record (--port PATH | --simulate) [--radio] --out FILE.csv|FILE.ecu [--seconds N]\n"
     "      records every sample until Ctrl+C or N seconds (a .ecu name: a curve file)"},
    {"info", RunInfo,
     "info FILE.ecu\n"
     "      version, samples, duration, extremes, axes and markers of a curve file"},
    {"export", RunExport,
     "export FILE.ecu --csv OUT.csv\n"
     "      one CSV row per sample: the decode columns plus the markers"},
    {"render", RunRender,
     "render FILE.ecu [--png OUT.png [--width W --height H]] [--pdf OUT.pdf]\n"
     "      the diagram as the window shows it (PNG, 1920 x 1080 by default) or printed (PDF)"},
};

void PrintUsage(std::ostream& out)
{
    out << "Usage: ruvara-cli COMMAND [OPTIONS]\n\nCommands:\n";
    for (const SCommand& command : kCommands)
        out << "  " << command.pUsage << "\n";
    out << "\n--radio: the radio link's line rate (4800 baud) instead of the cable's (9600).\n"
           "--simulate: the built-in simulated ECU instead of a device.\n";
}

} // namespace

int main(int argc, char** argv)
{
    // With no command at all, usage goes to standard error with status 2.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    // Asking for help prints usage to standard output with status 0, unlike an error.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "ruvara-cli 2.5\n";
        return 0;
    }
    for (const SCommand& command : kCommands) {
        if (name != command.pName)
            continue;
        try {
            // Only the arguments after the command name are passed on.
            return command.pRun(CommandArgs(argv + 2, argv + argc));
        } catch (const CUsageError& error) {
            std::cerr << "ruvara-cli " << name << ": " << error.what() << "\nUsage: ruvara-cli "
                      << command.pUsage << "\n";
            return 2;
        } catch (const std::exception& error) {
            std::cerr << "ruvara-cli " << name << ": " << error.what() << "\n";
            return 1;
        }
    }
    // Reached only when no table entry matched.
    std::cerr << "ruvara-cli: unknown command \"" << name << "\"\n";
    PrintUsage(std::cerr);
    return 2;
}
