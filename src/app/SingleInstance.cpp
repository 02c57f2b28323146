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
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(ServerName())) {
        // Held by a running program, or left behind by one that ended abruptly.
        QLocalSocket probe;
        probe.connectToServer(ServerName());
        if (probe.waitForConnected(kConnectMs))
            return false;
        QLocalServer::removeServer(ServerName());
        if (!m_pServer->listen(ServerName()))
            return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::HandOver(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(files.join(u'\n').toUtf8() + '\n');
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
            QStringList files;
            if (pMessage->size() <= kMaxMessage)
                for (const QString& line : QString::fromUtf8(*pMessage).split(u'\n'))
                    if (!line.isEmpty())
                        files << line;
            delete pMessage;
            emit FilesReceived(files);
        });
    }
}
