#pragma once
#include <QByteArray>
#include <QRect>

// Where the main window was and in which state, as stored in "Window" / "Placement".
struct SWindowPlacement
{
    enum EShow { Normal = 0, Minimized = 1, Maximized = 2 };

    EShow eShow = Normal;
    bool bRestoreToMaximized = false; // a minimised window comes back maximised
    QRect normalGeometry;             // the window's frame when shown normally

    QByteArray ToBytes() const;
    // False for anything that is not a placement this program wrote.
    static bool FromBytes(const QByteArray& bytes, SWindowPlacement& placement);
};
