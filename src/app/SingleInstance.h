#pragma once
#include <QObject>
#include <QStringList>

class QLocalServer;

// The named lock "RuvaraAntiUninstall" that shows the program runs: a local socket in the user's
// runtime directory that other programs can test, and that later starts of Ruvara use to hand
// their files to the running one.
class CSingleInstance : public QObject
{
    Q_OBJECT
public:
    static inline const QString kLockName = QStringLiteral("RuvaraAntiUninstall");

    explicit CSingleInstance(QObject* pParent = nullptr);
    ~CSingleInstance() override;

    // True when this process now holds the lock; false when another Ruvara holds it.
    bool Acquire();
    // Hands `files` (absolute paths; none: just show the window) to the running program.
    // True when it took them.
    static bool HandOver(const QStringList& files);

    // Where the lock lives.
    static QString ServerName();

signals:
    // A later start handed over these files (possibly none).
    void FilesReceived(const QStringList& files);

private:
    void OnNewConnection();

    QLocalServer* m_pServer = nullptr;
};
