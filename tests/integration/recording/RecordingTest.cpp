// A recording from end to end: the simulated ECU on a pseudo-terminal, the real link, the
// recorder opening a curve window, live drawing, the device vanishing, stop, save and reload.
#include "diagram_ui/CurveDocTemplate.h"
#include "diagram_ui/CurveRecorder.h"
#include "diagram_ui/RuvaraView.h"
#include "document/CurveFile.h"
#include "document/RuvaraDoc.h"
#include "link/EcuLink.h"
#include "sim/SimulatedEcu.h"

#include <QMdiArea>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The link's owner: the simulated device, the recorder's view, the reported errors.
class CRecordingHost : public ILinkHost
{
public:
    CRecordingHost(std::string strPath, CCurveRecorder& recorder)
        : m_strPath(std::move(strPath)), m_Recorder(recorder)
    {
    }
    std::string GetSelectedPortName() override { return m_strPath; }
    IRecordingSink* FindRecordingView() override { return m_Recorder.FindRecordingView(); }
    void ReportLinkError(const std::string&) override { ++m_nErrors; }

    std::atomic<int> m_nErrors{0};

private:
    std::string m_strPath;
    CCurveRecorder& m_Recorder;
};

// Counts the paints of a whole window (a full repaint), as opposed to the strips of new
// segments.
class CFullPaintCounter : public QObject
{
public:
    int m_nFullPaints = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pEvent->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(pEvent)->rect() == pWidget->rect())
            ++m_nFullPaints;
        return false;
    }
};

std::vector<CEcuPacket> CopySamples(CRuvaraView& view)
{
    std::lock_guard lock(view.m_SampleMutex);
    return view.GetDocument().m_Samples;
}

int EgtAxisMax(CRuvaraView& view)
{
    std::lock_guard lock(view.m_SampleMutex);
    return view.GetDocument().m_EgtAxis.m_nMax;
}

} // namespace

class RecordingTest : public QObject
{
    Q_OBJECT
private slots:
    void recordsDrawsLiveSurvivesTheDeviceVanishingAndSaves();
};

void RecordingTest::recordsDrawsLiveSurvivesTheDeviceVanishingAndSaves()
{
    CSimOptions options;
    options.m_eProfile = ESimProfile::Script; // 650, 1020, 85 and 310 °C, over and over
    CSimulatedEcu sim(options);
    std::string strError;
    QVERIFY2(sim.Start(strError), strError.c_str());

    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    CCurveDocTemplate docs(area, store, [] { return SCurveLayout(); });
    long long nShownSamples = 0;
    docs.SetStatusSink([&nShownSamples](const CEcuPacket&, long long nSamples, bool bCursor) {
        if (!bCursor)
            nShownSamples = nSamples;
    });
    CLiveData live;
    std::unique_ptr<CEcuLink> pLink;
    CCurveRecorder recorder(docs, live,
                            [&pLink] { return pLink ? &pLink->LinkMutex() : nullptr; });
    CRecordingHost host(sim.DevicePath(), recorder);
    const auto endLink = qScopeGuard([&pLink] { pLink.reset(); }); // before its host goes
    pLink = std::make_unique<CEcuLink>(live, host);
    QTRY_VERIFY_WITH_TIMEOUT(pLink->IsPortOpen(), 10000);

    QSignalSpy changes(&recorder, &CCurveRecorder::RecordingChanged);
    recorder.StartRecording();
    CRuvaraView* pView = recorder.RecordingView();
    QVERIFY(pView);
    QCOMPARE(changes.count(), 1);
    CRuvaraDoc& doc = pView->GetDocument();
    QVERIFY(doc.m_bLiveRecording);
    QVERIFY(QTest::qWaitForWindowExposed(pView));
    CFullPaintCounter paints;
    pView->installEventFilter(&paints);

    // The hottest frame (1020 °C) takes the EGT axis to 1020 + 25 %, once; from then on the
    // samples fit and are drawn as new segments without any full repaint.
    QTRY_COMPARE_WITH_TIMEOUT(EgtAxisMax(*pView), 1275, 10000);
    const long long nSettled = static_cast<long long>(CopySamples(*pView).size());
    QTRY_VERIFY_WITH_TIMEOUT(nShownSamples >= nSettled + 2, 10000);
    const QImage before = pView->grab().toImage(); // (a full paint of its own)
    const int nFullPaints = paints.m_nFullPaints;
    QTRY_VERIFY_WITH_TIMEOUT(nShownSamples >= nSettled + 10, 10000);
    QCOMPARE(paints.m_nFullPaints, nFullPaints);
    QCOMPARE(EgtAxisMax(*pView), 1275);
    QVERIFY(pView->grab().toImage() != before);

    // The device vanishes: the recording so far stays, and can be stopped and saved.
    sim.HangUp();
    QTRY_VERIFY_WITH_TIMEOUT(host.m_nErrors > 0, 10000);
    recorder.StopRecording();
    QVERIFY(!recorder.IsRecording());
    QCOMPARE(changes.count(), 2);
    QVERIFY(!doc.m_bLiveRecording);
    QVERIFY(doc.IsModified());

    const std::vector<CEcuPacket> samples = CopySamples(*pView);
    QVERIFY(samples.size() >= std::size_t(nSettled + 10));
    QCOMPARE(samples.front().m_nTime, 0);
    for (std::size_t i = 1; i < samples.size(); ++i)
        QVERIFY2(samples[i].m_nTime >= samples[i - 1].m_nTime, qPrintable(QString::number(i)));
    QVERIFY(samples.back().m_nTime > 0);
    int nHot = 0;
    for (const CEcuPacket& s : samples)
        nHot += s.m_nEgt == 1020;
    QVERIFY(nHot >= 2);

    const QString strPath = dir.filePath(QStringLiteral("run.ecu"));
    QString strSaveError;
    QVERIFY2(doc.OnSaveDocument(strPath, strSaveError), qPrintable(strSaveError));
    CRuvaraDoc reloaded;
    QVERIFY2(reloaded.OnOpenDocument(strPath, strSaveError), qPrintable(strSaveError));
    QVERIFY(CCurveFile::Save(reloaded) == CCurveFile::Save(doc));
    QCOMPARE(reloaded.m_Samples.size(), samples.size());
}

QTEST_MAIN(RecordingTest)
#include "RecordingTest.moc"
