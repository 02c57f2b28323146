// ecusim: the simulated ECU as a program of its own. Prints the device path to open, then
// serves it until interrupted.
#include "sim/SimulatedEcu.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void PrintHelp()
{
    std::cout
        << "Usage: ecusim [options]\n"
           "Simulates the turbine ECU on a pseudo-terminal. The first line printed is the\n"
           "device path to open; the program runs until it gets SIGINT or SIGTERM.\n"
           "\n"
           "Options:\n"
           "  --brand N        brand variant 1..4, or 0 for an unrecognised unit (default 1)\n"
           "  --profile NAME   run: a looping turbine run (default)\n"
           "                   script: a fixed cycle of four known frames\n"
           "  --no-pacing      send as fast as possible instead of at the line's baud rate\n"
           "  --no-firmware    start without valid firmware, waiting for an image\n"
           "  --fault FAULT    inject a fault; may be repeated. FAULT is KIND[:SETTING,...]\n"
           "                   KIND: "
        << SimFaultKindNames()
        << "\n"
           "                   SETTING: block=N (only at block N; for drop-out: after N\n"
           "                   blocks), count=K (K times, 0 = always; default 1),\n"
           "                   after=MS (hang-up: MS milliseconds after the start)\n"
           "                   e.g. --fault lost-echo:block=500 --fault hang-up:after=3000\n"
           "  --log FILE       write the values of every frame sent to FILE as CSV\n"
           "  --help           show this text\n";
}

// Accepts only a whole decimal number from 0 to 4: from_chars must consume every character, so
// "2x" fails, as do "5" and "-1".
bool ParseBrand(const std::string& strText, int& nBrand)
{
    const char* pEnd = strText.data() + strText.size();
    const auto result = std::from_chars(strText.data(), pEnd, nBrand);
    return result.ec == std::errc{} && result.ptr == pEnd && nBrand >= 0 && nBrand <= 4;
}

// Usage errors exit with 2, apart from 1 when the simulator cannot start and 0 for a normal end or
// --help.
int Fail(const std::string& strMessage)
{
    std::cerr << "ecusim: " << strMessage << "\n(ecusim --help lists the options)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    CSimOptions options;
    std::string strLogPath;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        // An option that needs a value but comes last fails this test, falls to the final branch
        // and is reported as incomplete.
        const bool bHasValue = i + 1 < argc;
        if (strArg == "--help" || strArg == "-h") {
            PrintHelp();
            return 0;
        } else if (strArg == "--no-pacing") {
            options.m_bPacing = false;
        } else if (strArg == "--no-firmware") {
            options.m_bFirmware = false;
        } else if (strArg == "--brand" && bHasValue) {
            // The pre-increment consumes the value so the loop does not read it as an option; the
            // message then shows that same argv[i].
            if (!ParseBrand(argv[++i], options.m_nBrand))
                return Fail(std::string("brand must be 0 to 4, not \"") + argv[i] + "\"");
        } else if (strArg == "--profile" && bHasValue) {
            if (!ParseSimProfile(argv[++i], options.m_eProfile))
                return Fail(std::string("unknown profile \"") + argv[i] + "\" (run or script)");
        } else if (strArg == "--fault" && bHasValue) {
            CSimFault fault;
            std::string strError;
            if (!ParseSimFault(argv[++i], fault, strError))
                return Fail(strError);
            options.m_Faults.push_back(fault);
        } else if (strArg == "--log" && bHasValue) {
            strLogPath = argv[++i];
        } else {
            return Fail("unknown or incomplete option \"" + strArg + "\"");
        }
    }

    std::ofstream log;
    const auto tStart = std::chrono::steady_clock::now();
    if (!strLogPath.empty()) {
        // Truncated, so each run starts a fresh log.
        log.open(strLogPath, std::ios::out | std::ios::trunc);
        if (!log)
            return Fail("cannot write the log file \"" + strLogPath + "\": "
                        + std::strerror(errno));
        log << "ms,egt_c,throttle,throttle_label,rpm,voltage_label,millivolts\n";
        // log is declared before ecu, so it is destroyed after it and stays valid for every
        // callback while the simulator exists.
        options.m_OnFrame = [&log, tStart](const CSimFrameValues& values) {
            // Milliseconds since tStart, taken on the steady clock before the simulator starts, so
            // the first rows are near zero and times never go backwards.
            const auto nMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - tStart)
                                 .count();
            // The throttle text goes inside quotes as one CSV field.
            log << nMs << ',' << values.m_nEgt << ",\"" << values.ThrottleText() << "\","
                << (values.m_bGasLabel ? "GAS" : "TH:") << ',' << values.m_nRpm << ','
                << values.VoltageLabel() << ',' << values.m_nMillivolts << '\n';
            // Flushed after each row so the file holds every frame logged so far even if the
            // process ends abruptly.
            log.flush();
        };
    }

    // Signals are taken by sigtimedwait below; every thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before Start creates any thread, so no thread gets the default action that would end
    // the process without Stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    CSimulatedEcu ecu(std::move(options));
    std::string strError;
    if (!ecu.Start(strError)) {
        std::cerr << "ecusim: " << strError << '\n';
        return 1;
    }
    // endl flushes, so whoever reads the first line of output gets the path at once.
    std::cout << ecu.DevicePath() << std::endl;

    const timespec poll{0, 250'000'000};
    // sigtimedwait returns below zero on the 250 ms timeout or an interruption, so the hang-up is
    // checked about four times a second; a non-negative return means SIGINT or SIGTERM arrived and
    // ends the loop.
    while (sigtimedwait(&signals, nullptr, &poll) < 0) {
        if (ecu.Status().m_bHungUp) {
            std::cerr << "ecusim: hung up as asked; the device is gone\n";
            break;
        }
    }
    // Reached both after a signal and after a hang-up; both end with status 0.
    ecu.Stop();
    return 0;
}
