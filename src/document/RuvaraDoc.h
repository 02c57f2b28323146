#pragma once
#include "document/CurveData.h"

#include <QObject>
#include <QString>

// One recording ("RUR-Curve") as a document: the curve data, the file it came from or went to,
// the modified flag and the comments text file beside it. Windows and dialogs sit on top of it;
// it shows nothing itself, so the command-line tool and the tests use it as it is.
class CRuvaraDoc : public QObject, public CCurveData
{
    Q_OBJECT
public:
    explicit CRuvaraDoc(QObject* pParent = nullptr);

    // A new, empty, untitled document.
    void OnNewDocument();
    // Reads a curve file. On failure returns false with the reason in `strError` and leaves the
    // document empty.
    bool OnOpenDocument(const QString& strPath, QString& strError);
    // Writes the current format through a temporary file that replaces `strPath` only when
    // complete, so a failed save never harms the previous file.
    bool OnSaveDocument(const QString& strPath, QString& strError);
    // Drops every sample and returns to the defaults of a new document.
    void DeleteContents();

    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& strPath);
    // The file name of a saved document, else the untitled name given by its template.
    QString GetTitle() const;
    void SetTitle(const QString& strTitle);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true);

    // The comments file: the path with its extension (from the last ".") replaced by ".txt",
    // or ".txt" appended when the path has no ".".
    static QString CommentsPathFor(const QString& strPath);
    // Looks for the comments file of the current path and sets m_bHasComments.
    void RefreshComments();
    const QString& GetCommentsPath() const { return m_strCommentsPath; }

    bool m_bHasComments = false;

signals:
    void ModifiedChanged(bool bModified);
    void TitleChanged(const QString& strTitle);
    void CommentsChanged(bool bHasComments);

private:
    QString m_strPathName;
    QString m_strTitle;
    QString m_strCommentsPath;
    bool m_bModified = false;
};
