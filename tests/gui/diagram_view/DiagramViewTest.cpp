/*
 * Drives CRuvaraView with real mouse, wheel and resize events over a diagram whose axes and
 * samples are fixed, so every pixel position can be worked out in advance. SFixture builds the
 * document, attaches the view and records what the view sends to the status bar. Its X, EgtY and
 * RpmY helpers turn seconds and values into logical positions, and Pixel turns those into device
 * pixels. The tests check marker setting and removal by distance, cross-hair snapping and
 * read-out, label dragging, zoom, and the dialogs that clicks open. Distances are given in
 * millimetres through Mm.
 */
#include "diagram/DiagramExport.h"
#include "diagram/DiagramRenderer.h"
#include "diagram_tools/DiagramPicking.h"
#include "diagram_ui/RuvaraView.h"
#include "document/RuvaraDoc.h"
#include "scaling/AxisScalingDlg.h"
#include "statistics/StatisticsDlg.h"
#include "tests/support/WhenModal.h"

#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A diagram with fixed axes, so that every position is known: time 0..100 s, EGT 0..1000 °C,
// RPM 0..100000 1/min; one sample a second for 60 s, EGT and RPM flat at the given values.
struct SFixture {
    std::unique_ptr<CRuvaraDoc> pDoc = std::make_unique<CRuvaraDoc>();
    std::unique_ptr<CRuvaraView> pView;
    // The last sample the status sink received, with its sample count and whether it came from the
    // cross-hair. nStatusCalls counts every call, so 0 means the sink was never called.
    std::optional<CEcuPacket> status;
    long long nStatusSamples = 0;
    bool bStatusCursor = false;
    int nStatusCalls = 0;

    // Times are in milliseconds, so sample i lies at i seconds. With the default 61 samples, the
    // last one is at 60 s, which is why the tests expect 60000 once the cross-hair is gone.
    explicit SFixture(int nSamples = 61, QSize size = QSize(800, 500))
    {
        CRuvaraDoc& doc = *pDoc;
        for (int i = 0; i < nSamples; ++i) {
            CEcuPacket s;
            s.m_nTime = i * 1000;
            s.m_nEgt = 300;
            s.m_nRpm = 30000;
            doc.m_Samples.push_back(s);
        }
        doc.m_bHasCurve = true;
        doc.m_bManualAxes = 1;
        doc.m_TimeAxis.m_nMin = 0;
        doc.m_TimeAxis.m_nMax = 100;
        doc.m_EgtAxis.m_nMin = 0;
        doc.m_EgtAxis.m_nMax = 1000;
        doc.m_RpmAxis.m_nMin = 0;
        doc.m_RpmAxis.m_nMax = 100000;
        doc.UpdateDataRange(0);
        // The view is built on a reference to the document and takes a callback that returns the
        // default curve layout.
        pView = std::make_unique<CRuvaraView>(doc, [] { return SCurveLayout(); });
        pView->SetStatusSink([this](const CEcuPacket& sample, long long nSamples, bool bCursor) {
            status = sample;
            nStatusSamples = nSamples;
            bStatusCursor = bCursor;
            ++nStatusCalls;
        });
        pView->resize(size);
        pView->show();
        QVERIFY(QTest::qWaitForWindowExposed(pView.get()));
        // A synchronous paint, so that the plot rectangle is laid out before any test reads
        // positions from it.
        pView->repaint();
    }
    ~SFixture()
    {
        pView.reset(); // before its document
    }

    CRuvaraDoc& Doc() { return *pDoc; }
    CRuvaraView& View() { return *pView; }
    SLogicalRect Plot() const { return pView->GetPlotRect(false); }
    int X(double dSeconds) const
    {
        // Seconds become milliseconds before the conversion. For example, 30.5 s becomes 30500.
        return CDiagramRenderer::PositionX(Plot(), pDoc->m_TimeAxis,
                                           static_cast<std::int32_t>(dSeconds * 1000));
    }
    int EgtY() const { return CDiagramRenderer::PositionY(Plot(), pDoc->m_EgtAxis, 300); }
    int RpmY() const
    {
        // Every sample has the same RPM, so sample 0 stands for the whole flat curve.
        return CDiagramRenderer::PositionY(Plot(), pDoc->m_RpmAxis, pDoc->m_Samples[0].m_nRpm);
    }
    // Puts the RPM curve `nOffset` logical units above the EGT curve.
    void SetRpmOffset(int nOffset)
    {
        // "Above" means a larger logical y: on this plot, y grows upward.
        const int nRpm = ValueAtY(Plot(), pDoc->m_RpmAxis, EgtY() + nOffset);
        for (CEcuPacket& s : pDoc->m_Samples)
            s.m_nRpm = nRpm;
        // The value truncates; step to the one that lands on the wanted row.
        for (int nStep = 0; nStep < 200 && RpmY() < EgtY() + nOffset; ++nStep)
            for (CEcuPacket& s : pDoc->m_Samples)
                ++s.m_nRpm;
        pView->InvalidateDiagram();
        pView->repaint();
    }
    // The pixel nearest to a logical point, and where the view takes that pixel to be.
    QPoint Pixel(int x, int y) const { return pView->ToDevice(x, y).toPoint(); }
    QPoint Logical(QPoint pixel) const { return pView->ToLogical(pixel); }

    // Each flag counts separately, so a sample marked on both curves counts 2.
    int MarkedCount() const
    {
        int n = 0;
        for (const CEcuPacket& s : pDoc->m_Samples)
            n += s.m_bEgtMarker + s.m_bRpmMarker;
        return n;
    }
};

// What an offset of some millimetres means in logical units.
constexpr int Mm(int nMm)
{
    // Ten logical units per millimetre. For example, Mm(9) is 90.
    return nMm * 10;
}

} // namespace

class DiagramViewTest : public QObject
{
    Q_OBJECT
private slots:
    void leftClickChoosesTheCurveByDistance_data();
    void leftClickChoosesTheCurveByDistance();
    void crossHairSnapsToTheNearCurveAndReadsOut_data();
    void crossHairSnapsToTheNearCurveAndReadsOut();
    void crossHairLeftBehindIsRemovedByTheWatchdog();
    void draggedLabelIsStoredInTenThousandthsAndKeepsItsPlaceAfterAResize();
    void rightClickRemovesTheNearestMarkerWithin6mm_data();
    void rightClickRemovesTheNearestMarkerWithin6mm();
    void fewerThanTwoSamplesOnlyMoveTheCrossHair();
    void clickOutsideThePlotOpensTheScalingDialog();
    void noMarkerWhileRecording();
    void zoomShowsPartOfTheTimeAxisAndItsStatisticsWithoutChangingTheDocument();
};

void DiagramViewTest::leftClickChoosesTheCurveByDistance_data()
{
    QTest::addColumn<int>("nRpmAboveEgt"); // where the RPM curve lies, above the EGT curve
    QTest::addColumn<int>("nClickAboveEgt");
    QTest::addColumn<int>("nEgtMarkers");
    QTest::addColumn<int>("nRpmMarkers");
    // Worked distances, with the click and the RPM curve measured from EGT. Row 1: 9 mm to EGT and
    // 29−9 = 20 mm to RPM. Row 2: both curves lie 5 mm away, and the tie goes to EGT. Row 3: EGT
    // is 10 mm away and RPM 5 mm. Row 4: both lie 11 mm away, which is beyond the 10 mm reach.
    QTest::newRow("9 mm from EGT, 20 mm from RPM: EGT") << Mm(29) << Mm(9) << 1 << 0;
    QTest::newRow("equal distances under 10 mm: EGT") << 0 << Mm(5) << 1 << 0;
    QTest::newRow("RPM nearer, within 10 mm: RPM") << Mm(15) << Mm(10) << 0 << 1;
    QTest::newRow("11 mm from both: nothing") << Mm(22) << Mm(11) << 0 << 0;
}

void DiagramViewTest::leftClickChoosesTheCurveByDistance()
{
    QFETCH(int, nRpmAboveEgt);
    QFETCH(int, nClickAboveEgt);
    QFETCH(int, nEgtMarkers);
    QFETCH(int, nRpmMarkers);
    SFixture f;
    f.SetRpmOffset(nRpmAboveEgt);
    QCOMPARE(f.RpmY(), f.EgtY() + nRpmAboveEgt);

    // The click at 30.5 s falls between samples 30 and 31; the marker is expected on sample 31.
    QTest::mouseClick(&f.View(), Qt::LeftButton, {}, f.Pixel(f.X(30.5), f.EgtY() + nClickAboveEgt));
    int nEgt = 0, nRpm = 0;
    for (const CEcuPacket& s : f.Doc().m_Samples) {
        nEgt += s.m_bEgtMarker;
        nRpm += s.m_bRpmMarker;
    }
    QCOMPARE(nEgt, nEgtMarkers);
    QCOMPARE(nRpm, nRpmMarkers);
    // The document counts as modified only when a marker was actually set.
    QCOMPARE(f.Doc().IsModified(), nEgtMarkers + nRpmMarkers > 0);
    if (nEgtMarkers + nRpmMarkers > 0) {
        // The sample at or after the click's time; its label follows the mouse until release.
        const CEcuPacket& marked = f.Doc().m_Samples[31];
        QVERIFY(marked.m_bEgtMarker || marked.m_bRpmMarker);
        QVERIFY(!f.View().IsDraggingLabel());
        // A set marker gets a label position other than the zero point. The click (press and
        // release) has already ended the label drag.
        QVERIFY(marked.m_ptMarkerOffset != CEcuPacket::SPoint{});
    }
}

void DiagramViewTest::crossHairSnapsToTheNearCurveAndReadsOut_data()
{
    QTest::addColumn<int>("nMoveAboveEgt");
    QTest::addColumn<bool>("bSnaps");
    // 9 mm lies within the 10 mm snapping reach, and 11 mm lies beyond it. The RPM curve sits 40
    // mm up, far from both.
    QTest::newRow("9 mm above EGT: on the curve") << Mm(9) << true;
    QTest::newRow("11 mm above EGT: where the mouse is") << Mm(11) << false;
}

void DiagramViewTest::crossHairSnapsToTheNearCurveAndReadsOut()
{
    QFETCH(int, nMoveAboveEgt);
    QFETCH(bool, bSnaps);
    SFixture f;
    f.SetRpmOffset(Mm(40));
    const QImage pristine = f.View().grab().toImage();
    const QPoint pixel = f.Pixel(f.X(20.5), f.EgtY() + nMoveAboveEgt);
    QTest::mouseMove(&f.View(), pixel);

    const QPoint p = f.Logical(pixel);
    QVERIFY(f.View().IsCrossHairShown());
    // When snapped, x stays at the mouse and y jumps to the EGT row. Otherwise the cross-hair sits
    // exactly at the mouse.
    QCOMPARE(f.View().CrossHairPoint(), QPoint(p.x(), bSnaps ? f.EgtY() : p.y()));
    QVERIFY(f.status && f.bStatusCursor);
    QCOMPARE(f.nStatusSamples, 61LL);
    // The time read out always follows the mouse's x, even when the values come from a curve.
    QCOMPARE(f.status->m_nTime, TimeAtX(f.Plot(), f.Doc().m_TimeAxis, p.x()));
    if (bSnaps) {
        QCOMPARE(f.status->m_nEgt, 300);
        // At 20.5 s the snapped read-out takes its values from sample 21.
        QCOMPARE(f.status->m_nRpm, f.Doc().m_Samples[21].m_nRpm);
    } else {
        // Without snapping, both values are read from the mouse height on their own axes.
        QCOMPARE(f.status->m_nEgt, ValueAtY(f.Plot(), f.Doc().m_EgtAxis, p.y()));
        QCOMPARE(f.status->m_nRpm, ValueAtY(f.Plot(), f.Doc().m_RpmAxis, p.y()));
    }

    // The cross-hair is drawn into the view, so the image changes while it is shown.
    QVERIFY(f.View().grab().toImage() != pristine);
    QTest::mouseMove(&f.View(), pixel + QPoint(30, 20));
    QCOMPARE(f.View().CrossHairPoint().x(), f.Logical(pixel + QPoint(30, 20)).x());
    // Leaving the plot takes it away, leaving the diagram as it was, and the status bar shows
    // the last sample again.
    QTest::mouseMove(&f.View(), QPoint(2, 2));
    QVERIFY(!f.View().IsCrossHairShown());
    QVERIFY(!f.bStatusCursor);
    // After the cross-hair leaves, the status bar shows the last sample (60 s) again.
    QCOMPARE(f.status->m_nTime, 60000);
    QCOMPARE(f.View().grab().toImage(), pristine);
}

void DiagramViewTest::crossHairLeftBehindIsRemovedByTheWatchdog()
{
    SFixture f;
    const QPoint pixel = f.Pixel(f.X(20.5), f.EgtY() + Mm(30));
    // The system cursor is placed as well as the event being sent, because the watchdog is
    // expected to notice the cursor being gone from the view without receiving a move event.
    QCursor::setPos(f.View().mapToGlobal(pixel));
    QTest::mouseMove(&f.View(), pixel);
    QVERIFY(f.View().IsCrossHairShown());
    // The mouse leaves faster than the window hears of it: no move arrives outside.
    QCursor::setPos(f.View().mapToGlobal(QPoint(-400, -400)));
    // The watchdog has up to 3 s to remove the cross-hair.
    QTRY_VERIFY_WITH_TIMEOUT(!f.View().IsCrossHairShown(), 3000);
    QVERIFY(!f.bStatusCursor);
    QCOMPARE(f.status->m_nTime, 60000);
}

void DiagramViewTest::draggedLabelIsStoredInTenThousandthsAndKeepsItsPlaceAfterAResize()
{
    SFixture f;
    CRuvaraView& view = f.View();
    // 29.7 s is expected to resolve to sample 30. A press on a curve starts dragging the new label
    // at once and hides the cross-hair.
    const QPoint press = f.Pixel(f.X(29.7), f.EgtY()); // sample 30
    QTest::mousePress(&view, Qt::LeftButton, {}, press);
    QVERIFY(view.IsDraggingLabel());
    QVERIFY(!view.IsCrossHairShown());

    const QPoint drop = press + QPoint(120, -90);
    QTest::mouseMove(&view, press + QPoint(60, -40));
    QTest::mouseMove(&view, drop);
    // A move outside the plot leaves the position where it was.
    QTest::mouseMove(&view, QPoint(3, 3));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!view.IsDraggingLabel());

    const QPoint dropLogical = f.Logical(drop);
    const CEcuPacket::SPoint stored = f.Doc().m_Samples[30].m_ptMarkerOffset;
    // The label is stored in ten-thousandths of the plot's width and height, not in logical units,
    // so it scales with the plot.
    QCOMPARE(stored, LabelPositionAt(f.Plot(), dropLogical.x(), dropLogical.y()));
    QVERIFY(f.Doc().m_Samples[30].m_bEgtMarker);

    // The label box is drawn with its top-left corner at the stored place of the plot of the
    // moment (7 and 5 units outside the text), before and after the window's size changes.
    auto boxCorner = [&view]() -> QPoint {
        // Finds the label box as the first run, scanning row by row, of 40 white pixels. The box's
        // one-pixel border lies just up and to the left of that run.
        const QImage image = view.grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x + 40 < image.width(); ++x) {
                bool bWhiteRun = true;
                for (int k = 0; k < 40 && bWhiteRun; ++k)
                    bWhiteRun = image.pixel(x + k, y) == qRgb(255, 255, 255);
                if (bWhiteRun)
                    return QPoint(x - 1, y - 1); // inside the one-pixel border
            }
        return {};
    };
    auto expectedCorner = [&f, stored]() {
        const SLogicalRect r = f.Plot();
        // For example, stored.x = 5000 puts the anchor halfway across the plot, whatever the
        // plot's size.
        const int bx = r.left + (r.right - r.left) * stored.x / 10000;
        const int by = r.bottom + (r.top - r.bottom) * stored.y / 10000;
        // Logical y grows upward, so the box's top-left corner lies 7 units left of and 5 units
        // above the anchor.
        return f.View().ToDevice(bx - 7, by + 5);
    };
    // Resizing changes the plot, so the same stored fractions must map to a new pixel corner
    // within 2 pixels.
    for (QSize size : {QSize(800, 500), QSize(1000, 650)}) {
        view.resize(size);
        view.repaint();
        const QPoint corner = boxCorner();
        const QPointF expected = expectedCorner();
        QVERIFY2(std::abs(corner.x() - expected.x()) <= 2
                     && std::abs(corner.y() - expected.y()) <= 2,
                 qPrintable(QStringLiteral("box at %1,%2, expected %3,%4")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
    // Resizing and repainting must not rewrite the stored position.
    QCOMPARE(f.Doc().m_Samples[30].m_ptMarkerOffset, stored);
}

void DiagramViewTest::rightClickRemovesTheNearestMarkerWithin6mm_data()
{
    // Samples one a second, 1.6 mm apart on this plot.
    QTest::addColumn<std::vector<int>>("marked");
    QTest::addColumn<double>("dClickSeconds");
    QTest::addColumn<int>("nRemoved"); // -1: none (a beep)
    // The rows assume the click is resolved to the sample at or after it, and the distance is then
    // counted in samples times 1.6 mm. For 31.7 s, the click resolves to sample 32, which lies 2
    // samples (3.2 mm) from both 30 and 34, so the earlier marker wins. For 32.5 s → 33: 3 samples
    // from 30 versus 1 from 34. For 34.7 s → 35: 8 mm from both 30 and 40. For 33.0 s: 4.8 mm. For
    // 34.0 s: 6.4 mm, which is beyond 6 mm.
    QTest::newRow("tie between two: the earlier") << std::vector<int>{30, 34} << 31.7 << 30;
    QTest::newRow("nearer by sample count") << std::vector<int>{30, 34} << 32.5 << 34;
    QTest::newRow("nearest more than 6 mm away") << std::vector<int>{30, 40} << 34.7 << -1;
    QTest::newRow("single marker 4.8 mm away") << std::vector<int>{30} << 33.0 << 30;
    QTest::newRow("single marker 6.4 mm away") << std::vector<int>{30} << 34.0 << -1;
    QTest::newRow("no marker") << std::vector<int>{} << 30.0 << -1;
}

void DiagramViewTest::rightClickRemovesTheNearestMarkerWithin6mm()
{
    QFETCH(std::vector<int>, marked);
    QFETCH(double, dClickSeconds);
    QFETCH(int, nRemoved);
    SFixture f;
    for (int i : marked) {
        f.Doc().m_Samples[i].m_bRpmMarker = 1;
        // A non-zero offset, so the removed marker can be seen to be reset to the zero point.
        f.Doc().m_Samples[i].m_ptMarkerOffset = {5000, 5000};
    }
    const SLogicalRect r = f.Plot();
    // Four samples should span about 64 logical units (6.4 mm), within 5 units. Otherwise the row
    // distances above would not hold.
    QVERIFY(std::abs((f.X(34) - f.X(30)) - Mm(6) - 4) < 5); // the plot's scale as assumed

    QTest::mouseClick(&f.View(), Qt::RightButton, {}, f.Pixel(f.X(dClickSeconds), r.bottom / 2));
    for (int i : marked) {
        const CEcuPacket& s = f.Doc().m_Samples[i];
        const bool bGone = i == nRemoved;
        QCOMPARE(s.m_bRpmMarker, bGone ? 0 : 1);
        const CEcuPacket::SPoint kKept{5000, 5000};
        QCOMPARE(s.m_ptMarkerOffset, bGone ? CEcuPacket::SPoint() : kKept);
    }
    QCOMPARE(f.Doc().IsModified(), nRemoved >= 0);

    // Outside the plot a right click does nothing, however near a marker.
    if (!marked.empty() && nRemoved < 0) {
        // r.bottom - 30 lies below the plot, because y grows upward.
        QTest::mouseClick(&f.View(), Qt::RightButton, {}, f.Pixel(f.X(marked[0]), r.bottom - 30));
        QCOMPARE(f.Doc().m_Samples[marked[0]].m_bRpmMarker, 1);
    }
}

void DiagramViewTest::fewerThanTwoSamplesOnlyMoveTheCrossHair()
{
    // With 0 samples or 1 sample there is nothing to snap to or mark.
    for (int nSamples : {0, 1}) {
        SFixture f(nSamples);
        const QPoint pixel = f.Pixel(f.X(0.5), f.EgtY());
        // (A move to where the mouse is already counts as none.)
        QTest::mouseMove(&f.View(), pixel + QPoint(nSamples + 5, 0));
        QTest::mouseMove(&f.View(), pixel);
        QVERIFY(f.View().IsCrossHairShown());
        QCOMPARE(f.View().CrossHairPoint(), f.Logical(pixel)); // no snapping
        QTest::mouseClick(&f.View(), Qt::LeftButton, {}, pixel);
        QTest::mouseClick(&f.View(), Qt::RightButton, {}, pixel);
        // No status read-out is sent at all with fewer than two samples, not even from the
        // cross-hair.
        QCOMPARE(f.nStatusCalls, 0);
        QCOMPARE(f.MarkedCount(), 0);
        QVERIFY(!f.View().IsDraggingLabel());
        QVERIFY(!f.Doc().IsModified());
    }
}

void DiagramViewTest::clickOutsideThePlotOpensTheScalingDialog()
{
    SFixture f;
    bool bShown = false;
    // WhenModal is set up before the click because the dialog runs modally inside the click.
    // Rejecting it closes the dialog without changing the axes.
    WhenModal<CAxisScalingDlg>([&bShown](CAxisScalingDlg* pDialog) {
        bShown = true;
        pDialog->reject();
    });
    // 30 units (3 mm) below the plot's bottom edge: outside the plot but still inside the view.
    QTest::mouseClick(&f.View(), Qt::LeftButton, {}, f.Pixel(f.X(30), f.Plot().bottom - 30));
    QVERIFY(bShown);
    QCOMPARE(f.MarkedCount(), 0);
}

void DiagramViewTest::noMarkerWhileRecording()
{
    SFixture f;
    f.Doc().m_bLiveRecording = true;
    QString strText;
    // The box is accepted so that the modal click returns.
    WhenModal<QMessageBox>([&strText](QMessageBox* pBox) {
        strText = pBox->text();
        pBox->accept();
    });
    QTest::mouseClick(&f.View(), Qt::LeftButton, {}, f.Pixel(f.X(30), f.EgtY()));
    QCOMPARE(strText,
             QStringLiteral("Markers can only be set when the recording has been stopped."));
    QCOMPARE(f.MarkedCount(), 0);
    f.Doc().m_bLiveRecording = false;
}

void DiagramViewTest::zoomShowsPartOfTheTimeAxisAndItsStatisticsWithoutChangingTheDocument()
{
    SFixture f;
    CRuvaraView& view = f.View();
    const QPointF at = view.ToDevice(f.X(50), f.EgtY());
    // An angle delta of 240 is two wheel steps of 120 each. The Control modifier makes the wheel
    // zoom rather than scroll.
    QWheelEvent wheel(at, view.mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    QVERIFY(view.IsZoomed());
    view.repaint();
    // Two steps around 50 s: 64 s shown, 50 s keeps its place in the middle.
    QCOMPARE(f.Doc().m_TimeAxis.m_dDisplayMin, 18.0);
    QCOMPARE(f.Doc().m_TimeAxis.m_dDisplayMax, 82.0);
    QCOMPARE(f.Doc().m_TimeAxis.m_nMin, 0);
    QCOMPARE(f.Doc().m_TimeAxis.m_nMax, 100);
    QVERIFY(!f.Doc().IsModified());

    // An export (like a printed page) shows the document's own range, and the window still
    // reads the mouse by the zoomed axis it shows.
    {
        // The export runs while the view's sample mutex is held.
        std::lock_guard lock(view.m_SampleMutex);
        RenderDiagramImage(f.Doc(), SCurveLayout(), QSize(1200, 800));
        // After the export, the display range is the document's full 0..100 s again, yet the mouse
        // below is still read by the zoomed axis.
        QCOMPARE(f.Doc().m_TimeAxis.m_dDisplayMax, 100.0);
    }
    // Halfway across the plot on the zoomed axis is 50 s; 500 ms of slack allows for pixel
    // rounding.
    const QPointF middle = view.ToDevice(f.Plot().left + f.Plot().Width() / 2, f.EgtY() + Mm(30));
    QTest::mouseMove(&view, middle.toPoint());
    QVERIFY(f.status);
    QVERIFY2(std::abs(f.status->m_nTime - 50000) < 500,
             qPrintable(QString::number(f.status->m_nTime)));

    // The statistics set the whole recording beside the zoomed range (18 to 82 s).
    QStringList cells;
    WhenModal<CStatisticsDlg>([&cells](CStatisticsDlg* pDialog) {
        for (int nColumn : {CStatisticsDlg::kWholeColumn, CStatisticsDlg::kShownColumn})
            for (int nRow : {CStatisticsDlg::kRunTimeRow, CStatisticsDlg::kSamplesRow})
                cells << pDialog->CellText(nRow, nColumn);
        pDialog->reject();
    });
    view.OnStatistics();
    // Whole recording: samples 0..60, which is 61 samples over 60 s. Zoomed range: samples 18..60,
    // which is 43 samples over 60 − 18 = 42 s.
    QCOMPARE(cells, (QStringList{"0:01:00.0", "61", "0:00:42.0", "43"}));

    // Resetting the zoom restores the document's range as the display range.
    view.ResetZoom();
    view.repaint();
    QVERIFY(!view.IsZoomed());
    QCOMPARE(f.Doc().m_TimeAxis.m_dDisplayMax, 100.0);
}

QTEST_MAIN(DiagramViewTest)
#include "DiagramViewTest.moc"
