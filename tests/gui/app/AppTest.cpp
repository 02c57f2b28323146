/*
 * Drives the whole application in-process through its commands and checks what a user would see:
 * instrument readouts, menus, toolbar, status panes, stored settings and the connection dialog.
 * Each test starts a fresh application over an INI file in a temporary directory, with discovery
 * coming from a test port source. A modal closer collects in m_Seen what came up modally, and its
 * handler lets a test answer a dialog itself. init deletes the settings file so that each test is
 * a first start.
 */
#include "ModalCloser.h"
#include "tests/support/TestPortSource.h"

#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/RuvaraApp.h"
#include "instruments/InstrumentWnd.h"
#include "layout/ColorComboBox.h"
#include "layout/CurveLayoutDlg.h"
#include "layout/ThicknessComboBox.h"
#include "link/EcuLink.h"
#include "ports/ConnectionDlg.h"
#include "sim/SimulatedEcu.h"

#include <QAction>
#include <cstring>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Regions of the instrument frame that hold the EGT and RPM readouts; only these pixels are
// compared, so other drawing on the frame does not affect the test.
const QRect kEgtReadout(122, 262, 130, 46);
const QRect kRpmReadout(277, 262, 140, 46);

} // namespace

class AppTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    std::unique_ptr<CModalCloser> m_pCloser;
    std::unique_ptr<CRuvaraApp> m_pApp;

    // The test's own settings file; Store opens it separately so that a test reads what the
    // application actually wrote.
    QString StorePath() const { return m_Dir.filePath("Ruvara.ini"); }
    QSettings Store() const { return QSettings(StorePath(), QSettings::IniFormat); }

    CRuvaraApp& Start(const SStartOptions& options)
    {
        // The application gets its own QSettings on the same file, so its settings stay inside the
        // temporary directory.
        m_pApp = std::make_unique<CRuvaraApp>(
            std::make_unique<QSettings>(StorePath(), QSettings::IniFormat),
            std::make_unique<CTestPortSource>());
        m_pApp->InitInstance(options);
        return *m_pApp;
    }
    static SStartOptions Simulated()
    {
        SStartOptions options;
        options.bSimulate = true;
        return options;
    }
    // Triggers the command's action as a menu or toolbar click would, so the full command handler
    // runs.
    void Trigger(int nId) { m_pApp->MainFrame()->CommandAction(nId)->trigger(); }

private slots:
    void initTestCase()
    {
        // Desktop registration and the lock go to the test's own directories.
        qputenv("XDG_DATA_HOME", m_Dir.filePath("data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_Dir.path().toUtf8());
        // With this search path, no program can be found through PATH during the tests.
        qputenv("PATH", "/nonexistent");
    }
    void init()
    {
        // Without the settings file, each Start is a first start, which
        // firstStartWithoutTheEcuOffersTheConnectionDialog relies on.
        QFile::remove(StorePath());
        m_pCloser = std::make_unique<CModalCloser>();
    }
    void cleanup()
    {
        // The application is destroyed before the closer, the reverse of the order in which they
        // were created.
        m_pApp.reset();
        m_pCloser.reset();
    }

    void simulatedEcuShowsChangingValues()
    {
        CRuvaraApp& app = Start(Simulated());
        // A normal start shows the about box as its only modal window.
        QCOMPARE(m_pCloser->m_Seen, QStringList{"About Ruvara"});
        CInstrumentWnd* pWnd = app.InstrumentWnd();
        QVERIFY(pWnd && pWnd->isVisible());
        QCOMPARE(pWnd->windowTitle(), QString("Instruments"));
        QTRY_VERIFY_WITH_TIMEOUT(app.MainFrame()->Link().IsPortOpen(), 10000);

        // Live values arrive, and the readouts on the shown frame change with them.
        QTRY_VERIFY_WITH_TIMEOUT(app.CopyLivePacket().m_nRpm > 0, 15000);
        const QImage first = pWnd->CurrentFrame();
        QTRY_VERIFY_WITH_TIMEOUT(pWnd->CurrentFrame().copy(kRpmReadout) != first.copy(kRpmReadout) ||
                                     pWnd->CurrentFrame().copy(kEgtReadout) != first.copy(kEgtReadout),
                                 15000);
        // The first character of the first display line must be set once live data has arrived.
        QVERIFY(app.CopyDisplayText()[0][0] != 0);
    }

    void menusToolbarAndStatusPanes()
    {
        CRuvaraApp& app = Start(Simulated());
        CMainFrame* pFrame = app.MainFrame();

        QStringList titles;
        for (QAction* pMenu : pFrame->menuBar()->actions())
            titles << pMenu->text();
        // Top-level menu titles, in order and with their mnemonics.
        QCOMPARE(titles, (QStringList{"&File", "&View", "&MAVELTOR", "&Options", "&Help"}));

        const QList<QAction*> buttons = pFrame->findChild<QToolBar*>()->actions();
        QCOMPARE(buttons.size(), int(ToolbarButtons().size()));
        for (int i = 0; i < buttons.size(); ++i) {
            const int nId = ToolbarButtons()[i];
            // An id of 0 in ToolbarButtons stands for a separator; every other button must have an
            // icon, and a failure names the button by its tooltip.
            QCOMPARE(buttons[i]->isSeparator(), nId == 0);
            if (nId)
                QVERIFY2(!buttons[i]->icon().isNull(), qPrintable(buttons[i]->toolTip()));
        }
        QAction* pConnection = pFrame->CommandAction(ID_CONNECTION_SETTINGS);
        QCOMPARE(pConnection->toolTip(), QString("Settings for connection to MAVELTOR"));
        QCOMPARE(pConnection->shortcut(), QKeySequence("Ctrl+L"));
        QVERIFY(pConnection->isEnabled());
        QVERIFY(pFrame->CommandAction(ID_INSTRUMENTS)->isChecked());

        // Outside a recording only the sample count shows, unless asked for (the cross-hair).
        CEcuPacket sample;
        sample.m_nEgt = 650;
        sample.m_nRpm = 112499;
        // With no recording and no request, panes 1 to 5 stay empty and pane 6 shows the sample
        // number.
        pFrame->ShowSampleValues(sample, 3, false);
        for (int nPane = 1; nPane <= 5; ++nPane)
            QCOMPARE(pFrame->SampleValueText(nPane), QString());
        QCOMPARE(pFrame->SampleValueText(6), QString("#3"));
        pFrame->ShowSampleValues(sample, 3, true);
        // When asked for, the RPM pane shows whole thousands, so 112499 appears as 112000 rpm.
        QCOMPARE(pFrame->SampleValueText(3), QString("112000 rpm"));
        app.SetRecording(true);
        pFrame->ShowSampleValues(sample, 4, false);
        QCOMPARE(pFrame->SampleValueText(2), QString::fromUtf8("EGT 650\u00B0C"));
        pFrame->UpdateCommandUI();
        // During a recording the connection settings command is disabled.
        QVERIFY(!pConnection->isEnabled());

        // Wide values are never cut off, whatever the desktop's font.
        sample.m_nEgt = 1020;
        sample.m_nRpm = 121000;
        std::memcpy(sample.m_szThrottle, "100%", 4);
        sample.m_bUbShown = 0;
        sample.m_nPump = 12340;
        // A large sample number, together with the wide values above, gives the widest text each
        // pane has to fit.
        pFrame->ShowSampleValues(sample, 720000, false);
        for (const QLabel* pPane : pFrame->statusBar()->findChildren<QLabel*>())
            QVERIFY2(pPane->fontMetrics().horizontalAdvance(pPane->text())
                         <= pPane->contentsRect().width(),
                     qPrintable(pPane->text()));
        app.SetRecording(false);
        pFrame->ClearSampleValues();
        QCOMPARE(pFrame->SampleValueText(6), QString());
    }

    void instrumentsCommandAndCloseBox()
    {
        CRuvaraApp& app = Start(Simulated());
        QAction* pInstruments = app.MainFrame()->CommandAction(ID_INSTRUMENTS);

        // The instruments window opened at start is closed by the first trigger, and the setting
        // is written at once.
        Trigger(ID_INSTRUMENTS);
        QVERIFY(!app.InstrumentWnd());
        QVERIFY(!pInstruments->isChecked());
        QCOMPARE(Store().value("Options/Instruments").toInt(), 0);

        Trigger(ID_INSTRUMENTS);
        QVERIFY(app.InstrumentWnd());
        QVERIFY(pInstruments->isChecked());
        QCOMPARE(Store().value("Options/Instruments").toInt(), 1);

        // The close box stores the choice at once.
        QPointer<CInstrumentWnd> pWnd = app.InstrumentWnd();
        // The close box must store 0 and clear the application's pointer at once; the window
        // itself is deleted later, which is why its deletion is polled.
        pWnd->close();
        QCOMPARE(Store().value("Options/Instruments").toInt(), 0);
        QVERIFY(!app.InstrumentWnd());
        QTRY_VERIFY(pWnd.isNull());
        QVERIFY(!pInstruments->isChecked());
    }

    void curveLayoutCommandStoresTheChoiceAndRedraws()
    {
        CRuvaraApp& app = Start(Simulated());
        QSignalSpy redraws(&app, &CRuvaraApp::CurveLayoutChanged);
        bool bAccept = false;
        // Sets a colour and a thickness, then accepts or cancels depending on bAccept. For any
        // other dialog the handler returns false, leaving that dialog to the closer.
        m_pCloser->m_Handler = [&bAccept](QDialog* pDialog) {
            auto* pLayout = qobject_cast<CCurveLayoutDlg*>(pDialog);
            if (!pLayout)
                return false;
            pLayout->ColorList(0)->SelectColor(0x00FFFF); // EGT yellow
            pLayout->ThicknessList(3)->SelectThickness(2.5f);
            bAccept ? pLayout->accept() : pLayout->reject();
            return true;
        };
        Trigger(ID_CURVE_LAYOUT);
        // After Cancel, no redraw is signalled and the EGT colour keeps its start value.
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(app.Settings().CurveColor[0], 0x0000FFu);

        bAccept = true;
        Trigger(ID_CURVE_LAYOUT);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(app.Settings().CurveColor[0], 0x00FFFFu);
        QCOMPARE(app.Settings().CurvePenThickness[3], 2.5f);
        QCOMPARE(Store().value("Options/CurveColor0").toUInt(), 0x00FFFFu);
        // The thickness is stored as text and must read back as "2.5".
        QCOMPARE(Store().value("Options/CurvePenThickness3").toString(), QStringLiteral("2.5"));
    }

    void connectionSettingsReleaseAndReopenThePort()
    {
        CRuvaraApp& app = Start(Simulated());
        CEcuLink& link = app.MainFrame()->Link();
        QTRY_VERIFY_WITH_TIMEOUT(link.IsPortOpen(), 10000);
        // A device given for one run is not stored.
        QCOMPARE(Store().value("Options/SelectedCommDevFriendlyName").toString(),
                 CAppSettings::kNeverChosen);

        bool bClosedWhileOpen = false;
        bool bInstrumentsHidden = false;
        m_pCloser->m_Handler = [&](QDialog* pDialog) {
            auto* pConnection = qobject_cast<CConnectionDlg*>(pDialog);
            if (!pConnection)
                return false;
            // Checked while the dialog is open: the port must already be released and the
            // instruments hidden.
            bClosedWhileOpen = !link.IsPortOpen();
            bInstrumentsHidden = !app.InstrumentWnd()->isVisible();
            pConnection->findChild<QTableWidget*>()->selectRow(0); // "Offline"
            pConnection->accept();
            return true;
        };
        Trigger(ID_CONNECTION_SETTINGS);
        QVERIFY(bClosedWhileOpen);
        QVERIFY(bInstrumentsHidden);
        // Once the dialog has closed, the instruments are visible again.
        QVERIFY(app.InstrumentWnd()->isVisible());
        // Offline is stored as an empty name, unlike the never-chosen value that the simulated
        // start left.
        QCOMPARE(Store().value("Options/SelectedCommDevFriendlyName").toString(), QString(""));
        // The link thread gives the port back asynchronously, so the lent state is polled.
        QTRY_VERIFY(!link.IsPortLent());
        QVERIFY(!link.IsPortOpen());
    }

    void simulatedEcuStreamsAgainAfterTheSettingsChange()
    {
        CRuvaraApp& app = Start(Simulated());
        QTRY_VERIFY_WITH_TIMEOUT(app.CopyLivePacket().m_nRpm > 0, 15000);
        bool bReleased = false;
        m_pCloser->m_Handler = [&](QDialog* pDialog) {
            // Records only that the port was closed while a dialog was up.
            bReleased = !app.MainFrame()->Link().IsPortOpen();
            return false; // confirmed unchanged
        };
        Trigger(ID_CONNECTION_SETTINGS);
        QVERIFY(bReleased);
        // Streaming must resume after the dialog closes.
        QTRY_VERIFY_WITH_TIMEOUT(app.CopyLivePacket().m_nRpm > 0, 15000);
    }

    void placementSurvivesARestart()
    {
        Start(Simulated());
        m_pApp->MainFrame()->showMaximized();
        QVERIFY(m_pApp->MainFrame()->close());
        QVERIFY(!m_pApp->InstrumentWnd());
        // Lets the events queued by the close run before the application is destroyed.
        QCoreApplication::processEvents();
        m_pApp.reset();

        CRuvaraApp& app = Start(Simulated());
        QVERIFY(app.MainFrame()->isMaximized());
        // The instruments were open when the frame closed, so their setting stays 1.
        QCOMPARE(Store().value("Options/Instruments").toInt(), 1);

        // Minimised from maximised: it comes back minimised, and restores to maximised.
        app.MainFrame()->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
        QVERIFY(app.MainFrame()->close());
        m_pApp.reset();
        CRuvaraApp& again = Start(Simulated());
        QVERIFY(again.MainFrame()->isMinimized());
        QVERIFY(again.MainFrame()->windowState() & Qt::WindowMaximized);
    }

    void shellStartShowsNoAboutBoxNorInstruments()
    {
        SStartOptions options = Simulated();
        options.bShellStart = true;
        CRuvaraApp& app = Start(options);
        // A shell start brings up no modal window at all.
        QVERIFY(m_pCloser->m_Seen.isEmpty());
        QVERIFY(!app.InstrumentWnd());
        QCOMPARE(Store().value("Options/Instruments").toInt(), 0);
    }

    void firstStartWithoutTheEcuOffersTheConnectionDialog()
    {
        Start(SStartOptions{});
        // Without a stored device and without the simulator, the connection dialog comes before
        // the about box.
        QCOMPARE(m_pCloser->m_Seen, (QStringList{"Connection settings", "About Ruvara"}));
        // "Offline" was confirmed: the device stays unset, and the dialog comes again next time.
        QCOMPARE(Store().value("Options/SelectedCommDevFriendlyName").toString(), QString(""));
    }

    void deviceThatVanishesGivesOneMessageAndAnotherCanBeChosen()
    {
        // A separate simulator provides a real device path, given as the port option, that the
        // test can later make vanish.
        CSimulatedEcu ecu;
        std::string strError;
        QVERIFY2(ecu.Start(strError), strError.c_str());
        SStartOptions options;
        options.strPort = QString::fromStdString(ecu.DevicePath());
        CRuvaraApp& app = Start(options);
        CEcuLink& link = app.MainFrame()->Link();
        QTRY_VERIFY_WITH_TIMEOUT(link.IsPortOpen(), 10000);

        // After the hang-up, the link must report the lost device; the final check requires
        // exactly one such message.
        ecu.HangUp();
        const QString message("Unable to communicate with the MAVELTOR.\nCheck connection settings.");
        QTRY_VERIFY_WITH_TIMEOUT(m_pCloser->m_Seen.contains(message), 10000);

        // The built-in simulated ECU instead.
        m_pCloser->m_Handler = [&](QDialog* pDialog) {
            auto* pConnection = qobject_cast<CConnectionDlg*>(pDialog);
            if (!pConnection)
                return false;
            auto* pTable = pConnection->findChild<QTableWidget*>();
            // Row 0 is "Offline", so the search starts at row 1; column 1 holds the port name,
            // which for the built-in simulated ECU is kSimulatedPortName.
            for (int nRow = 1; nRow < pTable->rowCount(); ++nRow)
                if (pTable->item(nRow, 1)->text() == kSimulatedPortName)
                    pTable->selectRow(nRow);
            pConnection->accept();
            return true;
        };
        Trigger(ID_CONNECTION_SETTINGS);
        QTRY_VERIFY_WITH_TIMEOUT(link.IsPortOpen(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(app.CopyLivePacket().m_nRpm > 0, 15000);
        // Still one message: switching to another device must not repeat the error about the
        // vanished one.
        QCOMPARE(m_pCloser->m_Seen.count(message), 1);
    }

    void missingDeviceGivesOneMessage()
    {
        SStartOptions options;
        // A path inside the temporary directory that is never created.
        options.strPort = m_Dir.filePath("no-such-device");
        CRuvaraApp& app = Start(options);
        const QString expected =
            QString("The selected port %1 is not available.").arg(options.strPort);
        QTRY_VERIFY_WITH_TIMEOUT(m_pCloser->m_Seen.contains(expected), 10000);
        QCOMPARE(m_pCloser->m_Seen.count(expected), 1);
        // The port stays closed after the message.
        QVERIFY(!app.MainFrame()->Link().IsPortOpen());
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init and
// cleanup around each one.
QTEST_MAIN(AppTest)
#include "AppTest.moc"
