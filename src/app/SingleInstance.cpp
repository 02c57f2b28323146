#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
constexpr int kConnectMs = 1000;
constexpr int kTransferMs = 3000;
// A hand-over is a few paths; anything longer is not from Ruvara.
constexpr qint64 kMaxMessage = 64 * 1024;
// First line of a hand-over; a connection without it (a program testing the lock) asks nothing.
const QString kHandOverMarker = QStringLiteral("ruvara-open");
} // namespace

CSingleInstance::CSingleInstance(QObject* pParent) : QObject(pParent) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::ServerName()
{
    // The runtime directory belongs to the user alone, so no other user can take or answer
    // the lock.
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    return directory + u'/' + kLockName;
}

bool CSingleInstance::Acquire()
{
    // Ask first: listening would silently replace a running program's socket.
    QLocalSocket probe;
    probe.connectToServer(ServerName());
    if (probe.waitForConnected(kConnectMs))
        return false;
    // Nobody answers: whatever is left at that name belonged to a program that ended abruptly.
    QLocalServer::removeServer(ServerName());
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(ServerName()))
        return false;
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::HandOver(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write((QStringList{kHandOverMarker} + files).join(u'\n').toUtf8() + '\n');
    socket.flush();
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(kTransferMs);
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        auto* pMessage = new QByteArray;
        connect(pSocket, &QLocalSocket::readyRead, pSocket, [pSocket, pMessage] {
            pMessage->append(pSocket->readAll());
            if (pMessage->size() > kMaxMessage)
                pSocket->abort();
        });
        connect(pSocket, &QLocalSocket::disconnected, this, [this, pSocket, pMessage] {
            pMessage->append(pSocket->readAll());
            QStringList lines = QString::fromUtf8(*pMessage).split(u'\n', Qt::SkipEmptyParts);
            const bool bHandOver = pMessage->size() <= kMaxMessage && !lines.isEmpty() &&
                                   lines.takeFirst() == kHandOverMarker;
            delete pMessage;
            if (bHandOver)
                emit FilesReceived(lines);
        });
    }
}
