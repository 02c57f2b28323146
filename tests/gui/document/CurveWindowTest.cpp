/*
 * Drives the curve-document template inside a live MDI area through opening, closing, saving,
 * printing, recent-file and comment commands, then checks the windows, documents and files that
 * result. Each test gets a fresh temporary directory, INI settings store, MDI area and template
 * from init, and cleanup tears them down in reverse order. RecordingFile builds one sample set in
 * three file versions, so every version should open into the same document. CMessageBoxAnswerer
 * polls for modal message boxes so that commands which ask questions do not block. CountColour
 * counts pixels in a grabbed view to prove that curves were drawn.
 */
#include "diagram_ui/ChildFrame.h"
#include "diagram_ui/CurveDocTemplate.h"
#include "diagram_ui/RecentFileList.h"
#include "diagram_ui/RuvaraView.h"
#include "document/CurveFile.h"
#include "document/RuvaraDoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

// Answers the message boxes that appear while a test runs with `m_eAnswer`, and keeps their
// texts.
class CMessageBoxAnswerer : public QObject
{
public:
    // The button clicked on each box; if a box lacks this button it is rejected instead. The timer
    // reads it on every tick, so a test can change it between commands.
    QMessageBox::StandardButton m_eAnswer = QMessageBox::Ok;
    // Text of each box handled, in the order the boxes were seen.
    QStringList m_Texts;

    CMessageBoxAnswerer()
    {
        // Polls instead of reacting to a signal because the box runs its own nested event loop
        // inside the command under test, and the timer still fires inside that loop. Any active
        // modal widget that is not a visible QMessageBox is left alone.
        connect(&m_Timer, &QTimer::timeout, this, [this] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox || !pBox->isVisible())
                return;
            m_Texts << pBox->text();
            if (QAbstractButton* pButton = pBox->button(m_eAnswer))
                pButton->click();
            else
                pBox->reject();
        });
        // Starts in the constructor, so the answerer must exist before the command that shows the
        // box.
        m_Timer.start(20);
    }

private:
    QTimer m_Timer;
};

// A recording of 60 s: EGT from 100 to 700 °C, RPM from 30000 to 120000.
QByteArray RecordingFile(std::uint32_t nVersion)
{
    // 301 samples (i = 0..300), 200 ms apart, so the last sample has time 60000 and RPM 30000 +
    // 300·300 = 120000; the window test expects exactly 301 samples.
    CCurveData data;
    for (int i = 0; i <= 300; ++i) {
        CEcuPacket s;
        s.m_nTime = i * 200;
        s.m_nEgt = 100 + 2 * i;
        s.m_nRpm = 30000 + 300 * i;
        std::memcpy(s.m_szThrottle, " 60%", 4);
        s.m_nUb = 7400;
        data.m_Samples.push_back(s);
    }
    // The current version comes from the program's own saver, while the two older layouts are
    // assembled by hand below.
    std::vector<std::uint8_t> image = CCurveFile::Save(data);
    if (nVersion == 0x102)
        return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
    // Older files: the same samples without the trailer (and, for 0x100, without header and
    // pump flags), written field by field.
    QByteArray bytes;
    // Both helpers append the value's bytes in host byte order.
    auto put32 = [&bytes](std::int32_t n) { bytes.append(reinterpret_cast<const char*>(&n), 4); };
    auto put16 = [&bytes](std::uint16_t n) { bytes.append(reinterpret_cast<const char*>(&n), 2); };
    // Only 0x101 gets the ten-character signature and a 32-bit version; a 0x100 file starts
    // directly with the sample count.
    if (nVersion == 0x101) {
        bytes.append("RUVARAFILE");
        put32(0x101);
    }
    // The count is written as 16 bits; 301 fits.
    put16(static_cast<std::uint16_t>(data.m_Samples.size()));
    for (std::size_t i = 0; i < data.m_Samples.size(); ++i) {
        const CEcuPacket& s = data.m_Samples[i];
        // The first element carries the 0xFFFF, 1 and 10 words followed by the ten-character class
        // name; every later element carries 0x8001 instead.
        if (i == 0) {
            put16(0xFFFF);
            put16(1);
            put16(10);
            // Appending a C string to QByteArray adds no terminator, so exactly the ten characters
            // counted above are written.
            bytes.append("CEcuPacket");
        } else {
            put16(0x8001);
        }
        // Per-sample field order: shown flag, pump flag (0x101 only), the two markers, the marker
        // offset, EGT, throttle text, voltage, RPM, time, pump.
        put32(s.m_bUbShown);
        if (nVersion == 0x101)
            put32(s.m_bPumpFp);
        for (std::int32_t n : {s.m_bEgtMarker, s.m_bRpmMarker, s.m_ptMarkerOffset.x,
                               s.m_ptMarkerOffset.y, s.m_nEgt})
            put32(n);
        bytes.append(s.m_szThrottle, 4);
        for (std::int32_t n : {s.m_nUb, s.m_nRpm, s.m_nTime, s.m_nPump})
            put32(n);
    }
    return bytes;
}

// Compares each pixel for exact equality, so anti-aliased edge pixels of a curve are not counted;
// the thresholds in the tests are lower bounds only.
int CountColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class CurveWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensEveryVersionIntoARenderedWindow_data();
    void opensEveryVersionIntoARenderedWindow();
    void openingTheSameFileAgainActivatesItsWindow();
    void refusedFileShowsWhyAndOpensNothing();
    void curveToggleMarksModifiedAndCloseAsksToSave();
    void savedFileRoundTripsAndLastCloseIsAnnounced();
    void recentFileListKeepsFour();
    void printsOneLandscapePageWithinTheMargins();
    void enterCommentsCreatesTheTextFileAndOpensIt();

private:
    // Writes into the per-test directory and returns the path whether or not the write succeeded,
    // so a failed write shows up only when the file is later opened.
    QString WriteFile(const char* pName, const QByteArray& bytes);

    // Each member is created by init and released by cleanup.
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<QSettings> m_pStore;
    std::unique_ptr<QMdiArea> m_pArea;
    std::unique_ptr<CCurveDocTemplate> m_pDocs;
};

void CurveWindowTest::init()
{
    // The settings file lives in the temporary directory, so each test starts with empty settings
    // and an empty recent-file list, and both are discarded with the directory.
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pStore = std::make_unique<QSettings>(m_pDir->filePath(QStringLiteral("settings.ini")),
                                           QSettings::IniFormat);
    m_pArea = std::make_unique<QMdiArea>();
    // The area is shown at a fixed size so that child frames can be exposed and grabbed.
    m_pArea->resize(1000, 700);
    m_pArea->show();
    // The template works on this area and store, and its layout factory returns a default
    // SCurveLayout.
    m_pDocs = std::make_unique<CCurveDocTemplate>(*m_pArea, *m_pStore, [] { return SCurveLayout(); });
}

void CurveWindowTest::cleanup()
{
    // Nothing is modified at the end of a test; windows close without questions.
    m_pArea->closeAllSubWindows();
    // Delivers any deferred deletions posted while the windows closed, so those objects are
    // destroyed before the template and the area they belong to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The template is released before the area it was given by reference.
    m_pDocs.reset();
    m_pArea.reset();
    m_pStore.reset();
    // Released last; this removes the recordings and settings.ini that the test wrote.
    m_pDir.reset();
}

QString CurveWindowTest::WriteFile(const char* pName, const QByteArray& bytes)
{
    const QString strPath = m_pDir->filePath(QString::fromLatin1(pName));
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return strPath;
}

// One row per file version; all rows carry the same samples.
void CurveWindowTest::opensEveryVersionIntoARenderedWindow_data()
{
    QTest::addColumn<uint>("nVersion");
    QTest::newRow("0x100") << 0x100u;
    QTest::newRow("0x101") << 0x101u;
    QTest::newRow("0x102") << 0x102u;
}

void CurveWindowTest::opensEveryVersionIntoARenderedWindow()
{
    QFETCH(uint, nVersion);
    const QString strPath = WriteFile("flight.ecu", RecordingFile(nVersion));
    QVERIFY(m_pDocs->OpenDocumentFile(strPath));

    CRuvaraView* pView = m_pDocs->ActiveView();
    QVERIFY(pView);
    auto* pFrame = qobject_cast<CChildFrame*>(m_pArea->activeSubWindow());
    QVERIFY(pFrame);
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("flight.ecu"));
    QCOMPARE(pFrame->minimumSize(), QSize(400, 300));
    // All three versions yield the same 301 samples.
    QCOMPARE(pView->GetDocument().m_Samples.size(), std::size_t(301));
    QVERIFY(pView->GetDocument().m_bHasCurve);

    // The frame is resized above its 400×300 minimum and must be exposed before the view can be
    // grabbed.
    pFrame->resize(800, 500);
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    const QImage shown = pView->grab().toImage();
    const SCurveLayout layout;
    QVERIFY(CountColour(shown, layout.Color(SCurveLayout::kRpm)) > 200);  // blue RPM curve
    QVERIFY(CountColour(shown, layout.Color(SCurveLayout::kVoltage)) > 200); // green voltage
    // At least 25000 pixels must show the plot-fill grey.
    QVERIFY(CountColour(shown, QColor(224, 224, 224)) > 100000 / 4);       // the plot fill
    // The axes follow the data with the stopped margins: EGT 0 .. 700 + 35.
    QCOMPARE(pView->GetDocument().m_EgtAxis.m_nMax, 735);
}

void CurveWindowTest::openingTheSameFileAgainActivatesItsWindow()
{
    // Two files with identical contents, so only the path tells them apart.
    const QString strFirst = WriteFile("a.ecu", RecordingFile(0x102));
    const QString strSecond = WriteFile("b.ecu", RecordingFile(0x102));
    QVERIFY(m_pDocs->OpenDocumentFile(strFirst));
    QVERIFY(m_pDocs->OpenDocumentFile(strSecond));
    // Reopening a.ecu activates its existing window: the view count stays at two and the active
    // document is a.ecu.
    QVERIFY(m_pDocs->OpenDocumentFile(strFirst));
    QCOMPARE(m_pDocs->Views().size(), 2);
    QCOMPARE(m_pDocs->ActiveView()->GetDocument().GetTitle(), QStringLiteral("a.ecu"));
}

void CurveWindowTest::refusedFileShowsWhyAndOpensNothing()
{
    QByteArray newer = RecordingFile(0x102);
    // Offset 10 is the low byte of the 32-bit version that follows the ten-character signature, as
    // in the 0x101 layout above.
    newer[10] = 0x03; // version 0x103
    const QString strPath = WriteFile("newer.ecu", newer);
    // Created before the open so that it is already polling when the error box appears.
    CMessageBoxAnswerer answerer;
    QVERIFY(!m_pDocs->OpenDocumentFile(strPath));
    QCOMPARE(answerer.m_Texts.size(), 1);
    QVERIFY(answerer.m_Texts[0].contains(QString::fromLatin1(CCurveFile::kWrongVersionMessage)));
    QVERIFY(m_pDocs->Views().isEmpty());
    // A refused file is not added to the recent-file list.
    QVERIFY(m_pDocs->RecentFiles().Files().isEmpty());
}

void CurveWindowTest::curveToggleMarksModifiedAndCloseAsksToSave()
{
    const QString strPath = WriteFile("toggle.ecu", RecordingFile(0x102));
    QVERIFY(m_pDocs->OpenDocumentFile(strPath));
    CRuvaraDoc& doc = m_pDocs->ActiveView()->GetDocument();
    QVERIFY(m_pDocs->IsThrottleShown());
    // The throttle curve is shown by default; toggling it hides it and marks the document
    // modified.
    m_pDocs->OnThrottleCurve();
    QVERIFY(!m_pDocs->IsThrottleShown());
    QVERIFY(doc.IsModified());

    // Cancel keeps the window; No closes it without saving.
    CMessageBoxAnswerer answerer;
    // Cancel leaves the view open, and exactly one question was asked.
    answerer.m_eAnswer = QMessageBox::Cancel;
    m_pDocs->OnFileClose();
    QCOMPARE(m_pDocs->Views().size(), 1);
    QCOMPARE(answerer.m_Texts, QStringList{QStringLiteral("Save recorded RUR-Curve \"toggle.ecu\" ?")});
    answerer.m_eAnswer = QMessageBox::No;
    m_pDocs->OnFileClose();
    // QTRY_VERIFY keeps processing events until its timeout, because the view list empties only
    // after the close is handled.
    QTRY_VERIFY(m_pDocs->Views().isEmpty());
    CRuvaraDoc reopened;
    QString strError;
    // The file on disk still has the throttle shown, so answering No wrote nothing.
    QVERIFY(reopened.OnOpenDocument(strPath, strError));
    QCOMPARE(reopened.m_bShowThrottle, 1);
}

void CurveWindowTest::savedFileRoundTripsAndLastCloseIsAnnounced()
{
    // Starts from a 0x101 file so the save can be checked for writing the current version.
    const QString strPath = WriteFile("save.ecu", RecordingFile(0x101));
    QVERIFY(m_pDocs->OpenDocumentFile(strPath));
    m_pDocs->OnVoltageCurve();
    QVERIFY(m_pDocs->OnFileSave());
    QVERIFY(!m_pDocs->ActiveView()->GetDocument().IsModified());
    CRuvaraDoc reopened;
    QString strError;
    QVERIFY(reopened.OnOpenDocument(strPath, strError));
    QCOMPARE(reopened.m_bShowVoltage, 0);
    QFile saved(strPath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Fourteen bytes cover the ten-character signature plus the 32-bit version.
    const QByteArray head = saved.read(14);
    QCOMPARE(CCurveFile::ProbeVersion(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                      std::size_t(head.size())),
             0x102u); // saved in the current version

    // The spy must exist before the last document closes.
    QSignalSpy lastClosed(m_pDocs.get(), &CCurveDocTemplate::LastDocumentClosed);
    m_pDocs->OnFileClose();
    QTRY_COMPARE(lastClosed.count(), 1);
}

void CurveWindowTest::recentFileListKeepsFour()
{
    QStringList paths;
    // Five files are opened in order 1 to 5.
    for (const char* pName : {"1.ecu", "2.ecu", "3.ecu", "4.ecu", "5.ecu"})
        paths << WriteFile(pName, RecordingFile(0x102));
    for (const QString& strPath : paths)
        QVERIFY(m_pDocs->OpenDocumentFile(strPath));
    // Newest first, four entries; the oldest, 1.ecu, has dropped out.
    const QStringList expected{paths[4], paths[3], paths[2], paths[1]};
    QCOMPARE(m_pDocs->RecentFiles().Files(), expected);
    QCOMPARE(m_pDocs->RecentFiles().Actions().size(), 4);
    // Menu entries are numbered with a mnemonic, starting at "&1 ".
    QVERIFY(m_pDocs->RecentFiles().Actions()[0]->text().startsWith(QStringLiteral("&1 ")));
    // Kept in the settings for the next start.
    CRecentFileList reloaded(*m_pStore);
    QCOMPARE(reloaded.Files(), expected);
}

void CurveWindowTest::printsOneLandscapePageWithinTheMargins()
{
    const QString strPath = WriteFile("print.ecu", RecordingFile(0x102));
    QVERIFY(m_pDocs->OpenDocumentFile(strPath));
    CRuvaraView* pView = m_pDocs->ActiveView();
    // The printer comes from the print settings in landscape orientation; PDF output, A4 and zero
    // printer margins are then forced so that only the program's own margins shape the plot
    // rectangle.
    QPrinter& printer = m_pDocs->PrintSettings().EnsurePrinter();
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);

    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QString strPdf = m_pDir->filePath(QStringLiteral("print.pdf"));
    printer.setOutputFileName(strPdf);
    {
        // The painter lives in its own scope so that the PDF is finished before it is read.
        QPainter painter(&printer);
        pView->PrintPage(printer, painter);
    }
    QFile pdf(strPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // A4 landscape less 12 mm on each side: 273 mm x 186 mm, in 0.1 mm.
    const SLogicalRect r = pView->GetPlotRect(true);
    // A4 landscape is 297×210 mm; less 2×12 mm this gives 2730×1860 in 0.1 mm. The plot edges sit
    // 260 and 70 units inside that, with y running negative downwards, and a tolerance of 2 units.
    QVERIFY(qAbs(r.right - (2730 - 260)) <= 2);
    QVERIFY(qAbs(r.bottom - (-1860 + 70)) <= 2);
}

// Receives the file URLs the program hands to the desktop, instead of an editor.
class CUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL received, in order.
    QList<QUrl> m_Urls;
public slots:
    // Called by name through setUrlHandler, so it must stay a slot called "Open".
    void Open(const QUrl& url) { m_Urls << url; }
};

void CurveWindowTest::enterCommentsCreatesTheTextFileAndOpensIt()
{
    CUrlCatcher catcher;
    // Diverts every file URL the program opens to the catcher; it is unregistered at the end.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    CMessageBoxAnswerer answerer;

    // A new document has no file yet, so the comment command only shows a message and opens
    // nothing.
    m_pDocs->OpenNewDocument();
    QCOMPARE(m_pDocs->ActiveView()->GetDocument().GetTitle(), QStringLiteral("Curve1"));
    m_pDocs->OnEnterComments();
    QCOMPARE(answerer.m_Texts, QStringList{QStringLiteral(
                                   "In order to enter comments the curve must be saved at least once.")});
    QVERIFY(catcher.m_Urls.isEmpty());

    const QString strPath = WriteFile("notes.ecu", RecordingFile(0x102));
    QVERIFY(m_pDocs->OpenDocumentFile(strPath));
    QVERIFY(!m_pDocs->HasComments());
    m_pDocs->OnEnterComments();
    // The comments file takes the recording's name with .txt in place of .ecu, in the same
    // directory.
    const QString strComments = m_pDir->filePath(QStringLiteral("notes.txt"));
    QVERIFY(QFile::exists(strComments));
    QVERIFY(m_pDocs->HasComments());
    QCOMPARE(catcher.m_Urls, QList<QUrl>{QUrl::fromLocalFile(strComments)});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QTEST_MAIN(CurveWindowTest)
#include "CurveWindowTest.moc"
