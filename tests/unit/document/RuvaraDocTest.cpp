/*
 * Checks the document's file handling: the comments path derived from a curve path, a save and
 * reopen that finds the text file beside the curve, opens that are refused and leave the document
 * empty, and a save that fails partway without touching the file already on disk. The fixture
 * gives each test its own temporary directory and helpers that write and read raw bytes there.
 */
#include "document/CurveFile.h"
#include "document/RuvaraDoc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

// The extension after the last dot anywhere in the path becomes .txt, even when that dot is in a
// directory name, so "data.v2/curve" yields "data.txt"; a path with no dot just gains .txt.
TEST(RuvaraDoc, CommentsPathFollowsTheLastDot)
{
    const struct {
        const char* pPath;
        const char* pComments;
    } cases[] = {
        {"/home/pilot/Curve1.ecu", "/home/pilot/Curve1.txt"},
        {"/home/pilot/data.v2/curve", "/home/pilot/data.txt"},
        {"/home/pilot/curve", "/home/pilot/curve.txt"},
        {"/flights/a.b.ecu", "/flights/a.b.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRuvaraDoc::CommentsPathFor(QString::fromUtf8(c.pPath)),
                  QString::fromUtf8(c.pComments));
}

class RuvaraDocFiles : public ::testing::Test
{
protected:
    QString Path(const char* pName) const { return m_Dir.filePath(QString::fromUtf8(pName)); }
    static void Write(const QString& strPath, const QByteArray& bytes)
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& strPath)
    {
        QFile file(strPath);
        // A file that cannot be opened reads as an empty array, so a missing file compares equal
        // to empty contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir m_Dir;
};

TEST_F(RuvaraDocFiles, SaveOpenAndComments)
{
    CRuvaraDoc doc;
    doc.OnNewDocument();
    doc.SetTitle(QStringLiteral("Curve1"));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Curve1"));
    doc.m_Samples.resize(3);
    doc.m_Samples[2].m_nEgt = 512;
    doc.SetModifiedFlag();

    QString strError;
    const QString strPath = Path("flight1.ecu");
    ASSERT_TRUE(doc.OnSaveDocument(strPath, strError)) << strError.toStdString();
    EXPECT_FALSE(doc.IsModified());
    // Saving replaces the title set above with the saved file's name.
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("flight1.ecu"));
    EXPECT_EQ(QFileInfo(strPath).size(), 52 + 16 + 48 + 2 * 50);
    EXPECT_FALSE(doc.m_bHasComments);

    // Written only after the save, so the reopened document finds a comments file at the path
    // derived from flight1.ecu while the saved one did not.
    Write(Path("flight1.txt"), "notes");
    CRuvaraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(strPath, strError)) << strError.toStdString();
    EXPECT_TRUE(opened.m_bHasCurve);
    EXPECT_TRUE(opened.m_bHasComments);
    EXPECT_EQ(opened.GetCommentsPath(), Path("flight1.txt"));
    ASSERT_EQ(opened.m_Samples.size(), 3u);
    EXPECT_EQ(opened.m_Samples[2].m_nEgt, 512);
}

TEST_F(RuvaraDocFiles, RefusedFileLeavesAnEmptyDocument)
{
    QByteArray newer("RUVARAFILE\x03\x01\x00\x00\x00\x00", 16);
    Write(Path("newer.ecu"), newer);
    CRuvaraDoc doc;
    QString strError;
    EXPECT_FALSE(doc.OnOpenDocument(Path("newer.ecu"), strError));
    EXPECT_EQ(strError, QString::fromLatin1(CCurveFile::kWrongVersionMessage));
    EXPECT_TRUE(doc.m_Samples.empty());
    EXPECT_FALSE(doc.m_bHasCurve);

    EXPECT_FALSE(doc.OnOpenDocument(Path("missing.ecu"), strError));
    EXPECT_FALSE(strError.isEmpty());
}

TEST_F(RuvaraDocFiles, FailedSaveKeepsThePreviousFile)
{
    const QString strPath = Path("keep.ecu");
    Write(strPath, "previous contents");
    // A file size limit makes the write fail the way a full disk does.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of the signal
    // ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    CRuvaraDoc doc;
    doc.m_Samples.resize(10);
    QString strError;
    const bool bSaved = doc.OnSaveDocument(strPath, strError);

    // Restored before the checks so neither the limit nor the handler outlasts this test.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(bSaved);
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_EQ(Read(strPath), QByteArray("previous contents"));
    // Only the original file remains, so the failed save left no partial or extra file in the
    // directory.
    EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.ecu")});
}
