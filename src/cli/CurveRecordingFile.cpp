/*
 * Collects the samples of a recording in a document's sample list and writes them through the
 * document's own save path when the recording ends.
 */
#include "cli/CurveRecordingFile.h"

#include <cctype>
#include <iostream>

bool CCurveRecordingFile::IsCurveFilePath(const std::string& strPath)
{
    // The comparison ignores case: "RUN.ECU" matches and "run.ec" does not.
    const std::string strExtension = ".ecu";
    if (strPath.size() < strExtension.size())
        return false;
    std::string strEnd = strPath.substr(strPath.size() - strExtension.size());
    for (char& c : strEnd)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return strEnd == strExtension;
}

void CCurveRecordingFile::Append(const std::vector<CEcuPacket>& samples)
{
    // Samples are kept in arrival order, exactly as the collector stamped them.
    m_Doc.m_Samples.insert(m_Doc.m_Samples.end(), samples.begin(), samples.end());
}

bool CCurveRecordingFile::Save(const std::string& strPath)
{
    // The axes a stopped recording gets in the window, so the file opens the same way.
    m_Doc.m_bHasCurve = true;
    m_Doc.UpdateDataRange(0);
    m_Doc.RefreshAxes(false);
    QString strError;
    // On failure the document leaves its reason in strError, which is printed below.
    if (m_Doc.OnSaveDocument(QString::fromStdString(strPath), strError))
        return true;
    std::cerr << "ruvara-cli: cannot write " << strPath << ": " << strError.toStdString() << "\n";
    return false;
}
