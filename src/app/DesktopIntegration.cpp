/*
 * Registers the curve file type, a desktop entry and an icon under the user's generic data
 * location. RegisterForUser copies the MIME package and the desktop entry from compiled-in Qt
 * resources, puts an Exec line built by ExecLine into the entry and encodes the icon as PNG. Every
 * file goes through WriteIfChanged, and a database tool runs only after its file really changed,
 * so later starts with the same content write nothing and start no tools. When a location,
 * resource or write fails, it returns without reporting anything.
 */
#include "app/DesktopIntegration.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Writes `content` to `path` unless it already holds exactly that; true when it wrote.
bool WriteIfChanged(const QString& path, const QByteArray& content)
{
    // A file whose bytes already match is left untouched. A missing or unreadable file fails to
    // open and falls through to the write.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    existing.close();
    // Creates the parent folders first. QSaveFile writes to a temporary file and replaces the
    // target only in commit, so a failed write keeps the old file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// A missing resource yields an empty array rather than an error.
QByteArray ReadResource(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a desktop database tool on `directory` when the system has it.
void RunTool(const QString& tool, const QString& directory)
{
    // The tool is looked up on PATH and started detached: the program neither waits for it nor
    // checks its result.
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {directory});
}

} // namespace

QString CDesktopIntegration::ExecLine(const QString& executable)
{
    // Inside double quotes a desktop entry reserves ", `, $ and \; each is escaped by a
    // backslash. (The key file format then doubles every backslash.)
    QString quoted;
    // Example: for /opt/a$b this loop gives /opt/a\$b, the backslash doubling then gives
    // /opt/a\\$b, and the result is "/opt/a\\$b" --shell-open %f.
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The doubling must come after the escaping so that the escape backslashes are doubled too. A
    // percent sign is doubled so it is not read as a field code like %f.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return QStringLiteral("\"%1\" --%2 %f").arg(quoted, kShellOpenOption);
}

void CDesktopIntegration::RegisterForUser(const QString& executable, const QImage& icon)
{
    // Makes the compiled-in resource file available, so the ":/ruvara/..." paths below can be
    // read.
    Q_INIT_RESOURCE(ruvara_desktop);
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location nothing is registered.
    if (dataHome.isEmpty())
        return;

    const QString mimeDir = dataHome + QStringLiteral("/mime");
    if (WriteIfChanged(mimeDir + QStringLiteral("/packages/ruvara-curve.xml"),
                       ReadResource(QStringLiteral(":/ruvara/ruvara-curve.xml"))))
        RunTool(QStringLiteral("update-mime-database"), mimeDir);

    QString entry = QString::fromUtf8(ReadResource(QStringLiteral(":/ruvara/ruvara.desktop")));
    // Only a line that reads exactly like this is replaced; if the resource's line differs, the
    // entry is written unchanged.
    entry.replace(QStringLiteral("Exec=ruvara --shell-open %f"),
                  QStringLiteral("Exec=") + ExecLine(executable));
    const QString applications = dataHome + QStringLiteral("/applications");
    if (WriteIfChanged(applications + QStringLiteral("/ruvara.desktop"), entry.toUtf8()))
        RunTool(QStringLiteral("update-desktop-database"), applications);

    // The icon is encoded in memory so its bytes can be compared with the stored file. Its folder
    // is named from the width, so a 256-pixel icon goes into icons/hicolor/256x256/apps. No tool
    // runs for the icon.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    WriteIfChanged(dataHome + QStringLiteral("/icons/hicolor/%1x%1/apps/ruvara.png")
                                  .arg(icon.width()),
                   png);
}
