#pragma once
#include <QImage>
#include <QString>

// Registers Ruvara with the user's desktop (freedesktop.org): the curve file type ".ecu" and a
// desktop entry that opens such files with this program, under $XDG_DATA_HOME (by default
// ~/.local/share). Files are rewritten only when their content changes. Failures are silent: the
// program works without the registration.
class CDesktopIntegration
{
public:
    // The option the desktop entry passes before a file: such a start is a start by the
    // desktop's file association.
    static inline const QString kShellOpenOption = QStringLiteral("shell-open");

    // `executable` is the absolute path of the running program; `icon` becomes its icon.
    static void RegisterForUser(const QString& executable, const QImage& icon);

    // The desktop entry's Exec value for `executable`, quoted as desktop entries require.
    static QString ExecLine(const QString& executable);
};
