/*
 * Checks that only one CSingleInstance holds the lock, that a later start hands its file list to
 * the holder through FilesReceived, that a socket file left over from an earlier run does not
 * block acquiring, and that a hand-over fails when nobody holds the lock. initTestCase runs before
 * the tests and points XDG_RUNTIME_DIR at a temporary directory, which QTemporaryDir deletes when
 * the test object goes away.
 */
#include "app/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_Dir.path().toUtf8()); }

    void secondStartHandsOverItsFiles()
    {
        CSingleInstance first;
        QVERIFY(first.Acquire());
        QVERIFY(QFile::exists(CSingleInstance::ServerName()));
        CSingleInstance second;
        QVERIFY(!second.Acquire());

        QSignalSpy received(&first, &CSingleInstance::FilesReceived);
        const QStringList files{"/home/pilot/run 1.ecu", "/home/pilot/r\u00E9sum\u00E9.ecu"};
        QVERIFY(CSingleInstance::HandOver(files));
        // Delivery goes through the event loop, so QTRY_COMPARE keeps processing events until the
        // signal arrives.
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), files);

        // An empty list is still handed over and arrives as an empty list, rather than being
        // dropped.
        QVERIFY(CSingleInstance::HandOver({}));
        QTRY_COMPARE(received.count(), 2);
        QVERIFY(received.at(1).at(0).toStringList().isEmpty());
    }

    void lockLeftBehindIsTakenOver()
    {
        // A program that ended abruptly leaves its socket file behind.
        QFile stale(CSingleInstance::ServerName());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        CSingleInstance instance;
        QVERIFY(instance.Acquire());
    }

    // Every instance from the earlier tests has gone out of scope by now, so no one is listening.
    void nobodyToHandOverTo() { QVERIFY(!CSingleInstance::HandOver({"/tmp/a.ecu"})); }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
