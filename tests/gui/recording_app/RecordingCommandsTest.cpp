// The recording commands in the main window, on the built-in simulated ECU.
#include "tests/support/TestPortSource.h"
#include "tests/gui/app/ModalCloser.h"

#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/RuvaraApp.h"
#include "diagram_ui/ChildFrame.h"
#include "diagram_ui/RuvaraView.h"
#include "document/RuvaraDoc.h"
#include "link/EcuLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each test starts the whole application on the simulated ECU with its own settings file under
// m_Dir, then drives menu commands through the frame's command actions while CModalCloser handles
// the dialogs that appear.
class RecordingCommandsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;

    // The program on the built-in simulated ECU, its settings in the test's own file.
    std::unique_ptr<CRuvaraApp> StartApp(const QString& strSettings)
    {
        // The application owns the settings store and takes its port source from the test support.
        auto pApp = std::make_unique<CRuvaraApp>(
            std::make_unique<QSettings>(m_Dir.filePath(strSettings), QSettings::IniFormat),
            std::make_unique<CTestPortSource>());
        SStartOptions options;
        options.bSimulate = true;
        // Returns null when InitInstance fails; every test verifies the pointer first.
        return pApp->InitInstance(options) ? std::move(pApp) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Runs once before any application starts: XDG data and runtime paths point into the
        // temporary directory, and PATH names a directory that does not exist, so no program can
        // be found through it.
        qputenv("XDG_DATA_HOME", m_Dir.filePath("data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_Dir.path().toUtf8());
        qputenv("PATH", "/nonexistent");
    }

    void recordOnOffSwitchesTheCommandsAndClosingTheWindowStops()
    {
        CModalCloser closer;
        const auto pApp = StartApp("Ruvara.ini");
        QVERIFY(pApp);
        CRuvaraApp& app = *pApp;
        CMainFrame& frame = *app.MainFrame();
        // Waits up to 10 s for the simulated link to open its port before any command is sent.
        QTRY_VERIFY_WITH_TIMEOUT(frame.Link().IsPortOpen(), 10000);
        auto action = [&frame](int nId) { return frame.CommandAction(nId); };
        QVERIFY(action(ID_START_RECORDING)->isEnabled());
        QVERIFY(!action(ID_STOP_RECORDING)->isEnabled());
        QCOMPARE(action(ID_RECORD_ON_OFF)->text(), QString("Record RUR-Data\t<Space>"));

        // While recording, start, connection settings and save are disabled; stop and the toggle
        // stay enabled, and the toggle's label changes.
        action(ID_RECORD_ON_OFF)->trigger();
        QVERIFY(app.IsRecording());
        QCOMPARE(action(ID_RECORD_ON_OFF)->text(), QString("Stop recording RUR-Data\t<Space>"));
        QVERIFY(!action(ID_START_RECORDING)->isEnabled());
        QVERIFY(action(ID_STOP_RECORDING)->isEnabled());
        QVERIFY(action(ID_RECORD_ON_OFF)->isEnabled());
        QVERIFY(!action(ID_CONNECTION_SETTINGS)->isEnabled());
        QVERIFY(!action(ID_FILE_SAVE)->isEnabled());
        auto* pWindow = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
        QVERIFY(pWindow);
        QVERIFY(pWindow->View()->GetDocument().m_bLiveRecording);
        // The status bar follows the samples as they come.
        QTRY_VERIFY_WITH_TIMEOUT(frame.SampleValueText(2).startsWith("EGT"), 10000);

        // S stops; the document keeps its samples and can be saved.
        action(ID_STOP_RECORDING)->trigger();
        QVERIFY(!app.IsRecording());
        QCOMPARE(action(ID_RECORD_ON_OFF)->text(), QString("Record RUR-Data\t<Space>"));
        QVERIFY(action(ID_CONNECTION_SETTINGS)->isEnabled());
        QVERIFY(action(ID_FILE_SAVE)->isEnabled());
        // Stopping keeps the recorded samples, and the document can be saved.
        QVERIFY(!pWindow->View()->GetDocument().m_Samples.empty());

        // A second recording goes into a new window; closing it asks, then stops it.
        action(ID_START_RECORDING)->trigger();
        QVERIFY(app.IsRecording());
        auto* pSecond = frame.MdiArea()->activeSubWindow();
        QVERIFY(pSecond != pWindow);
        // Dialogs that are not message boxes return false and are left to the closer. On a box it
        // clicks No when present (the save question), otherwise OK (the stop notice).
        closer.m_Handler = [](QDialog* pDialog) {
            auto* pBox = qobject_cast<QMessageBox*>(pDialog);
            if (!pBox)
                return false;
            // OK to stop; not saved.
            QAbstractButton* pButton = pBox->button(QMessageBox::No);
            (pButton ? pButton : pBox->button(QMessageBox::Ok))->click();
            return true;
        };
        pSecond->close();
        // m_Seen holds the texts of the dialogs the closer met.
        QVERIFY(closer.m_Seen.contains("This command stops the recording of RUR-Data.\n"));
        QVERIFY(!app.IsRecording());
        QCOMPARE(action(ID_RECORD_ON_OFF)->text(), QString("Record RUR-Data\t<Space>"));
        // The first window's recording still counts as modified; clearing the flag lets
        // closeAllSubWindows close it without a question.
        pWindow->View()->GetDocument().SetModifiedFlag(false);
        frame.MdiArea()->closeAllSubWindows();
        // Deferred deletions are delivered before the application is destroyed at the end of the
        // scope.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program can end with curve windows still open, even while one of them records.
    void endingWithCurveWindowsOpen()
    {
        CModalCloser closer;
        {
            // It does not wait for the port to open; the inner scope ends, destroying the
            // application, with two windows open and the second one recording.
            const auto pApp = StartApp("Ending.ini");
            QVERIFY(pApp);
            CMainFrame& frame = *pApp->MainFrame();
            frame.CommandAction(ID_START_RECORDING)->trigger();
            frame.CommandAction(ID_STOP_RECORDING)->trigger();
            frame.CommandAction(ID_START_RECORDING)->trigger();
            QCOMPARE(frame.MdiArea()->subWindowList().size(), 2);
        }
        // Delivers the deferred deletions posted while the application was torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Closing a recording window, agreeing to stop, then cancelling the save question keeps the
    // window, and its curve can be saved and printed at once.
    void cancellingTheSaveQuestionLeavesTheStoppedCurveSavable()
    {
        CModalCloser closer;
        const auto pApp = StartApp("Cancel.ini");
        QVERIFY(pApp);
        CMainFrame& frame = *pApp->MainFrame();
        QTRY_VERIFY_WITH_TIMEOUT(frame.Link().IsPortOpen(), 10000);
        frame.CommandAction(ID_START_RECORDING)->trigger();
        auto* pWindow = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
        QVERIFY(pWindow);
        // At least two samples are recorded before the window is closed.
        QTRY_VERIFY_WITH_TIMEOUT(pWindow->View()->GetDocument().m_Samples.size() >= 2, 10000);

        closer.m_Handler = [](QDialog* pDialog) {
            auto* pBox = qobject_cast<QMessageBox*>(pDialog);
            if (!pBox)
                return false;
            // Stop: OK; the save question: Cancel.
            QAbstractButton* pButton = pBox->button(QMessageBox::Cancel);
            (pBox->button(QMessageBox::Yes) ? pButton : pBox->button(QMessageBox::Ok))->click();
            return true;
        };
        // Stop is agreed to, the save question is cancelled, and the window stays while the
        // recording has ended.
        pWindow->close();
        QVERIFY(!pApp->IsRecording());
        QVERIFY(frame.MdiArea()->subWindowList().contains(pWindow));
        // QTRY_VERIFY because the save command is re-enabled only after later event processing.
        QTRY_VERIFY(frame.CommandAction(ID_FILE_SAVE)->isEnabled());
        QVERIFY(frame.CommandAction(ID_FILE_PRINT)->isEnabled());
        QVERIFY(frame.CommandAction(ID_START_RECORDING)->isEnabled());

        pWindow->View()->GetDocument().SetModifiedFlag(false);
        frame.MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(RecordingCommandsTest)
#include "RecordingCommandsTest.moc"
