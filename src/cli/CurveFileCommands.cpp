/*
 * Helpers for commands that read curve files. One loads a file into a document and prints the
 * reason on standard error if that fails. The other reads only the start of the file to find the
 * version it declares.
 */
#include "cli/CurveFileCommands.h"

#include "document/CurveFile.h"

#include <QFile>

#include <iostream>

bool OpenCurveFileForCommand(const std::string& strPath, CRuvaraDoc& doc)
{
    QString strError;
    if (doc.OnOpenDocument(QString::fromStdString(strPath), strError))
        return true;
    std::cerr << "ruvara-cli: cannot open " << strPath << ": " << strError.toStdString() << "\n";
    return false;
}

std::uint32_t CurveFileVersion(const std::string& strPath)
{
    QFile file(QString::fromStdString(strPath));
    // A file that cannot be opened gives version 0 instead of an error.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A file shorter than this gives a shorter array, and ProbeVersion is told its real length.
    const QByteArray head = file.read(CCurveFile::kSignatureSize + 4);
    return CCurveFile::ProbeVersion(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                    static_cast<std::size_t>(head.size()));
}
