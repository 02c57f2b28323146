#pragma once
#include <QString>
#include <QStringList>

// What the command line asks of this start.
struct SStartOptions
{
    QStringList files;       // curve files to open, absolute paths
    bool bShellStart = false; // started by the desktop's file association
    bool bSimulate = false;   // use the built-in simulated ECU for this run
    QString strPort;          // a device path to add and use for this run

    enum EParse { Run, ExitOk, ExitError };
    // Parses the application's arguments. --help and --version print and ask to exit; errors
    // print a message and ask to exit with a failure.
    static EParse Parse(const QStringList& arguments, SStartOptions& options);
};
