/*
 * Implements the document's life cycle on top of CCurveFile. Opening clears the document, maps or
 * reads the file and hands the bytes to the loader; saving writes the saver's image through a
 * QSaveFile. After either one succeeds, the path is set and the modified flag is cleared. The path
 * drives both the title and the lookup of the comments file. The modified, title and comments
 * signals fire only when their value really changes.
 */
#include "document/RuvaraDoc.h"

#include "document/CurveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

CRuvaraDoc::CRuvaraDoc(QObject* pParent) : QObject(pParent)
{
}

void CRuvaraDoc::OnNewDocument()
{
    DeleteContents();
    m_nFileVersion = kCurrentFileVersion;
    SetPathName(QString());
    SetModifiedFlag(false);
}

void CRuvaraDoc::DeleteContents()
{
    ResetCurveData();
    RefreshComments();
}

bool CRuvaraDoc::OnOpenDocument(const QString& strPath, QString& strError)
{
    // Cleared before anything can fail, so every failed open leaves an empty document and the
    // earlier contents are gone.
    DeleteContents();
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = file.errorString();
        return false;
    }
    // Mapped, not read: a large file costs no copy, and the loader reads only what is there.
    const qint64 nSize = file.size();
    // An empty file is not mapped; the loader then gets a null pointer with size 0.
    const uchar* pData = nSize > 0 ? file.map(0, nSize) : nullptr;
    QByteArray contents;
    // Mapping failed: fall back to reading the whole file, and treat a short read as failure.
    if (!pData && nSize > 0) {
        contents = file.readAll();
        if (contents.size() != nSize) {
            strError = file.errorString();
            return false;
        }
        pData = reinterpret_cast<const uchar*>(contents.constData());
    }
    std::string strLoadError;
    // The mapping or the buffer stays valid until this function returns, which is after Load has
    // finished with it.
    const bool bLoaded = CCurveFile::Load(pData, static_cast<std::size_t>(nSize), *this,
                                          strLoadError);
    if (!bLoaded) {
        strError = QString::fromStdString(strLoadError);
        return false;
    }
    m_bHasCurve = true;
    // Also looks for the comments file beside the newly opened path.
    SetPathName(strPath);
    SetModifiedFlag(false);
    return true;
}

bool CRuvaraDoc::OnSaveDocument(const QString& strPath, QString& strError)
{
    const std::vector<std::uint8_t> image = CCurveFile::Save(*this);
    // Unbuffered, so that a short write (full disk, size limit) shows in the count: a buffered
    // save file can report a truncated file as committed.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        strError = file.errorString();
        return false;
    }
    const char* pData = reinterpret_cast<const char*>(image.data());
    qint64 nLeft = static_cast<qint64>(image.size());
    // A write may take fewer bytes than asked, so the loop advances by the count returned. A
    // result of zero or less cancels the save file, which leaves the file at strPath as it was.
    while (nLeft > 0) {
        const qint64 nWritten = file.write(pData, nLeft);
        if (nWritten <= 0) {
            strError = QStringLiteral("The file could not be written completely (%1).")
                           .arg(file.errorString());
            file.cancelWriting();
            return false;
        }
        pData += nWritten;
        nLeft -= nWritten;
    }
    if (!file.commit()) {
        strError = file.errorString();
        return false;
    }
    // The file now holds the current format, whatever version it was opened in.
    m_nFileVersion = kCurrentFileVersion;
    SetPathName(strPath);
    SetModifiedFlag(false);
    return true;
}

void CRuvaraDoc::SetPathName(const QString& strPath)
{
    // Titles are compared, not paths: moving from "/a/x.ecu" to "/b/x.ecu" keeps the title "x.ecu"
    // and emits nothing.
    const QString strOldTitle = GetTitle();
    m_strPathName = strPath;
    RefreshComments();
    if (GetTitle() != strOldTitle)
        emit TitleChanged(GetTitle());
}

QString CRuvaraDoc::GetTitle() const
{
    return m_strPathName.isEmpty() ? m_strTitle : QFileInfo(m_strPathName).fileName();
}

void CRuvaraDoc::SetTitle(const QString& strTitle)
{
    const QString strOldTitle = GetTitle();
    m_strTitle = strTitle;
    if (GetTitle() != strOldTitle)
        emit TitleChanged(GetTitle());
}

void CRuvaraDoc::SetModifiedFlag(bool bModified)
{
    // Repeated calls with the same value emit no signal.
    if (m_bModified == bModified)
        return;
    m_bModified = bModified;
    emit ModifiedChanged(bModified);
}

QString CRuvaraDoc::CommentsPathFor(const QString& strPath)
{
    // For example, "run.1.ecu" becomes "run.1.txt", and "run" becomes "run.txt".
    const qsizetype nDot = strPath.lastIndexOf(u'.');
    return (nDot < 0 ? strPath : strPath.left(nDot)) + QStringLiteral(".txt");
}

void CRuvaraDoc::RefreshComments()
{
    const bool bHadComments = m_bHasComments;
    if (m_strPathName.isEmpty()) {
        m_strCommentsPath.clear();
        m_bHasComments = false;
    } else {
        m_strCommentsPath = CommentsPathFor(m_strPathName);
        QFile file(m_strCommentsPath);
        // Presence is tested by opening the file for reading, so an unreadable file counts as
        // absent.
        m_bHasComments = file.open(QIODevice::ReadOnly);
    }
    if (m_bHasComments != bHadComments)
        emit CommentsChanged(m_bHasComments);
}
