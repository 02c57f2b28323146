/*
 * Stores the main window's placement as a QDataStream record led by a magic number and a version,
 * with the stream format fixed to Qt 6.0 so writing and reading agree on the encoding.
 */
#include "app/WindowPlacement.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 kMagic = 0x52565750; // "RVWP"
constexpr quint16 kVersion = 1;
} // namespace

QByteArray SWindowPlacement::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kMagic << kVersion << static_cast<qint32>(eShow) << bRestoreToMaximized
           << normalGeometry;
    return bytes;
}

bool SWindowPlacement::FromBytes(const QByteArray& bytes, SWindowPlacement& placement)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 nMagic = 0;
    quint16 nVersion = 0;
    qint32 nShow = 0;
    SWindowPlacement read;
    stream >> nMagic >> nVersion >> nShow >> read.bRestoreToMaximized >> read.normalGeometry;
    // A short read, a foreign magic, another version, a show state outside 0 to 2 or an invalid
    // rectangle returns false with `placement` untouched; it is assigned only after every check
    // passes.
    if (stream.status() != QDataStream::Ok || nMagic != kMagic || nVersion != kVersion ||
        nShow < Normal || nShow > Maximized || !read.normalGeometry.isValid())
        return false;
    read.eShow = static_cast<EShow>(nShow);
    placement = read;
    return true;
}
