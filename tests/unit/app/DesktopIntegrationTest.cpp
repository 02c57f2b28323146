/*
 * Tests the desktop integration: the quoting of the Exec line built from the program path, and the
 * files RegisterForUser writes under the user's data directory for the curve file type, the
 * desktop entry and the icon.
 */
#include "app/DesktopIntegration.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DesktopIntegrationTest, ExecLineQuotesThePath)
{
    struct SCase { const char* pPath; const char* pExec; };
    const SCase cases[] = {
        {"/usr/bin/ruvara", R"("/usr/bin/ruvara" --shell-open %f)"},
        {"/home/a b/ruvara", R"("/home/a b/ruvara" --shell-open %f)"},
        // Reserved inside quotes: escaped, then each backslash doubled by the key file format.
        {"/opt/$x/\"q\"/ruvara", R"("/opt/\\$x/\\"q\\"/ruvara" --shell-open %f)"},
        {"/opt/100%/ruvara", R"("/opt/100%%/ruvara" --shell-open %f)"},
    };
    // Each path is wrapped in double quotes and followed by --shell-open %f; a literal % is
    // doubled because % starts a field code in an Exec line.
    for (const SCase& c : cases)
        EXPECT_EQ(CDesktopIntegration::ExecLine(c.pPath).toStdString(), c.pExec) << c.pPath;
}

TEST(DesktopIntegrationTest, RegistersTheCurveTypeForTheUser)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // Both variables are put back right after the call, before any assertion can end the test
    // early and leave them changed for later tests.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // No desktop database tools in this test: only the files are checked.
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");

    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    CDesktopIntegration::RegisterForUser("/opt/ruvara/bin/ruvara", icon);

    qputenv("PATH", savedPath);
    qputenv("XDG_DATA_HOME", saved);

    QFile mime(dataHome.filePath("mime/packages/ruvara-curve.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.ecu\"/>"));

    QFile entry(dataHome.filePath("applications/ruvara.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.contains("\nExec=\"/opt/ruvara/bin/ruvara\" --shell-open %f\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("MimeType=application/x-ruvara-curve;"));

    // The icon is written as a 64x64 PNG in the hicolor theme; a null QImage would mean there is
    // no readable file.
    EXPECT_FALSE(QImage(dataHome.filePath("icons/hicolor/64x64/apps/ruvara.png")).isNull());
}
