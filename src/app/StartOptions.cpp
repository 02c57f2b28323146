/*
 * Turns the command line into SStartOptions with QCommandLineParser. Help, version and parse
 * errors are printed and answered with an exit request; otherwise the options are filled in. Files
 * from the hidden shell-open option come first and mark a shell start, followed by the positional
 * files.
 */
#include "app/StartOptions.h"

#include "app/DesktopIntegration.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

SStartOptions::EParse SStartOptions::Parse(const QStringList& arguments, SStartOptions& options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ruvara, the desktop companion of the MAVELTOR turbine ECU: live gauges, "
                       "curve recordings (.ecu), firmware and setup transfer."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption simulate(
        QStringLiteral("simulate"), QStringLiteral("Use the built-in simulated ECU for this run."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Add the serial device at <path> (for example a "
                                                 "Bluetooth serial port) and use it for this run."),
                                  QStringLiteral("path"));
    QCommandLineOption shellOpen(CDesktopIntegration::kShellOpenOption,
                                 QStringLiteral("Open <file> as the desktop does (no About box, "
                                                "no instrument window)."),
                                 QStringLiteral("file"));
    // Left out of the help text; it is still accepted.
    shellOpen.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({simulate, port, shellOpen});
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Curve files to open."),
                                 QStringLiteral("[file.ecu...]"));

    // Parsed before the application object exists, so the help names the program itself.
    const QString helpText = parser.helpText().replace(
        QStringLiteral("<executable_name>"), QFileInfo(arguments.value(0)).fileName());
    // A bad command line prints the error, then the help, on stderr.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(helpText));
        return ExitError;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText), stdout);
        return ExitOk;
    }
    if (parser.isSet(version)) {
        std::printf("Ruvara %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return ExitOk;
    }
    // The two device choices exclude each other.
    if (parser.isSet(simulate) && parser.isSet(port)) {
        std::fputs("Give either --simulate or --port, not both.\n", stderr);
        return ExitError;
    }
    options.bSimulate = parser.isSet(simulate);
    options.strPort = parser.value(port);
    QStringList files = parser.values(shellOpen);
    // Only the shell-open option makes a shell start. Example: shell-open a.ecu plus positional
    // b.ecu gives [a, b] with bShellStart true; b.ecu alone gives bShellStart false.
    options.bShellStart = !files.isEmpty();
    files += parser.positionalArguments();
    // Made absolute against the current directory, because the paths may be handed over to a
    // running program with another working directory.
    for (const QString& file : files)
        options.files << QFileInfo(file).absoluteFilePath();
    return Run;
}
