#include "diagram/ColumnDecimator.h"
#include "diagram/DiagramExport.h"
#include "diagram/DiagramRenderer.h"
#include "diagram/LogicalPainter.h"
#include "diagram/PrintArea.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Fonts and painting need a GUI application (offscreen).
class RendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "renderer_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            static QGuiApplication app(argc, argv);
    }

    // A loaded-looking document: a ramp of `nCount` samples over 100 s.
    static CCurveData Recording(int nCount)
    {
        CCurveData data;
        data.m_bHasCurve = true;
        for (int i = 0; i < nCount; ++i) {
            CEcuPacket s;
            s.m_nTime = int(100000.0 * i / (nCount - 1));
            s.m_nEgt = 100 + 500 * i / nCount;
            s.m_nRpm = 30000 + 60000 * i / nCount;
            std::memcpy(s.m_szThrottle, " 50%", 4);
            s.m_nUb = 7000;
            data.m_Samples.push_back(s);
        }
        data.UpdateDataRange(0);
        return data;
    }

    static QRect DeviceRect(const SLogicalRect& r)
    {
        const double k = 96.0 / 254.0;
        return QRect(QPoint(int(r.left * k), int(-r.top * k)),
                     QPoint(int(r.right * k), int(-r.bottom * k)));
    }

    static int CountColour(const QImage& image, QColor colour, const QRect& area, bool bInside)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (area.contains(x, y) == bInside && image.pixelColor(x, y) == colour)
                    ++n;
        return n;
    }

    SCurveLayout m_Layout;
};

} // namespace

TEST_F(RendererTest, PlotRectFollowsTheExtraAxes)
{
    const struct {
        int bThrottle, bVoltage;
        SLogicalRect expected;
    } cases[] = {
        {0, 0, {120, -70, 2880, -1930}},
        {1, 0, {260, -90, 2880, -1930}},
        {0, 1, {120, -90, 2740, -1930}},
        {1, 1, {260, -90, 2740, -1930}},
    };
    for (const auto& c : cases) {
        CCurveData data;
        data.m_bShowThrottle = c.bThrottle;
        data.m_bShowVoltage = c.bVoltage;
        EXPECT_EQ(CDiagramRenderer::GetPlotRect(data, 3000, -2000), c.expected)
            << c.bThrottle << c.bVoltage;
    }
}

TEST_F(RendererTest, CurvesStayInsideThePlot)
{
    m_Layout.CurveColor[SCurveLayout::kEgt] = 0xC000C0; // purple: the axes are red
    CCurveData data = Recording(500);
    data.m_bManualAxes = 1; // a range narrower than the data: the curves must be clipped
    data.m_TimeAxis.m_nMin = 20;
    data.m_TimeAxis.m_nMax = 60;
    data.m_EgtAxis.m_nMin = 200;
    data.m_EgtAxis.m_nMax = 400;
    data.m_RpmAxis.m_nMin = 0;
    data.m_RpmAxis.m_nMax = 120000;
    const QImage image = RenderDiagramImage(data, m_Layout, QSize(800, 500));
    SLogicalRect r = CDiagramRenderer::GetPlotRect(data, int(800 / (96.0 / 254)),
                                                   -int(500 / (96.0 / 254)));
    const QRect plot = DeviceRect(r).adjusted(-1, -1, 1, 1);
    EXPECT_GT(CountColour(image, m_Layout.Color(SCurveLayout::kEgt), plot, true), 100);
    EXPECT_GT(CountColour(image, m_Layout.Color(SCurveLayout::kRpm), plot, true), 100);
    EXPECT_GT(CountColour(image, m_Layout.Color(SCurveLayout::kVoltage), plot, true), 100);
    // Outside the plot only the axis titles carry curve colours: no curve pixels far from them.
    const QRect belowTitles(0, 60, 800, 440);
    int nOutside = 0;
    for (int y = belowTitles.top(); y < belowTitles.bottom(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!plot.contains(x, y) && image.pixelColor(x, y) == m_Layout.Color(SCurveLayout::kEgt))
                ++nOutside;
    EXPECT_EQ(nOutside, 0);
}

TEST_F(RendererTest, HidingThrottleAndVoltageMovesThePlotEdges)
{
    CCurveData data = Recording(50);
    const QImage shown = RenderDiagramImage(data, m_Layout, QSize(800, 500));
    data.m_bShowThrottle = 0;
    data.m_bShowVoltage = 0;
    const QImage hidden = RenderDiagramImage(data, m_Layout, QSize(800, 500));
    // The grey plot fill starts at 26 mm with the extra axes and at 12 mm without; probe a row
    // in the lower half of the plot.
    const int y = 350;
    const auto plotColour = CDiagramRenderer::kPlotBackground;
    const int nShownLeft = int(260 * 96.0 / 254) + 3, nHiddenLeft = int(120 * 96.0 / 254) + 3;
    EXPECT_EQ(shown.pixelColor(nShownLeft, y), plotColour);
    EXPECT_NE(shown.pixelColor(nHiddenLeft, y), plotColour);
    EXPECT_EQ(hidden.pixelColor(nHiddenLeft, y), plotColour);
    const int nShownRight = 800 - int(260 * 96.0 / 254) - 3;
    const int nHiddenRight = 800 - int(120 * 96.0 / 254) - 3;
    EXPECT_NE(shown.pixelColor(nHiddenRight, y), plotColour);
    EXPECT_EQ(hidden.pixelColor(nHiddenRight, y), plotColour);
    EXPECT_EQ(hidden.pixelColor(nShownRight, y), plotColour);
    // The throttle curve is black and gone with its axis.
    const QRect plotArea(nHiddenLeft, 40, nHiddenRight - nHiddenLeft, 400);
    EXPECT_GT(CountColour(shown, Qt::black, plotArea, true),
              CountColour(hidden, Qt::black, plotArea, true));
}

TEST_F(RendererTest, HeaderLineOnlyOnPaper)
{
    CCurveData data = Recording(50);
    const QString strHeader = QStringLiteral("File: flight1.ecu, 05.12.2026, 10:15:00");
    // The header stands 2 mm below the top of the drawing rectangle, centred, 4 mm high.
    auto darkInHeaderBand = [](const QImage& image, int nTopPixel) {
        int n = 0;
        for (int y = nTopPixel; y <= nTopPixel + int(40 * 96 / 254.0); ++y)
            for (int x = 400; x <= 720; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++n;
        return n;
    };
    auto paper = [&](const QString& strText) {
        QImage image(1123, 794, QImage::Format_RGB32); // A4 landscape at 96 dpi
        image.fill(Qt::white);
        QPainter painter(&image);
        RenderDiagramPage(painter, image.rect(), image.rect(), 96, 96, data, m_Layout, strText);
        return image;
    };
    const int nPaperBand = int(140 * 96 / 254.0); // 12 mm margin + 2 mm
    EXPECT_GT(darkInHeaderBand(paper(strHeader), nPaperBand), 50);
    EXPECT_EQ(darkInHeaderBand(paper(QString()), nPaperBand), 0);

    // On screen the same text is never drawn.
    QImage screen(1123, 794, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        CLogicalPainter logical(painter, 96, 96);
        SDiagramPage page;
        logical.ToLogical(QPointF(1123, 794), page.nWidth, page.nHeight);
        page.strHeader = strHeader;
        data.RefreshAxes(false);
        CDiagramRenderer(logical, data, m_Layout, page).Draw();
    }
    EXPECT_EQ(darkInHeaderBand(screen, int(20 * 96 / 254.0)), 0);
}

TEST_F(RendererTest, LabelBoxTexts)
{
    CEcuPacket s;
    s.m_nEgt = 612;
    s.m_nRpm = 123456;
    std::memcpy(s.m_szThrottle, " 75%", 4);
    const std::array<QString, 3> texts = CDiagramRenderer::MarkerLabelTexts(s);
    EXPECT_EQ(texts[0], QStringLiteral("612 °C"));
    EXPECT_EQ(texts[1], QStringLiteral("123000 rpm"));
    EXPECT_EQ(texts[2], QStringLiteral("Throttle:  75%"));
    s.m_nRpm = 112499;
    EXPECT_EQ(CDiagramRenderer::MarkerLabelTexts(s)[1], QStringLiteral("112000 rpm"));
}

TEST_F(RendererTest, LabelBoxOnlyWithMarkerAndPosition)
{
    auto whiteIn = [&](CCurveData& data, const QRect& area) {
        const QImage image = RenderDiagramImage(data, m_Layout, QSize(800, 500));
        return CountColour(image, Qt::white, area, true);
    };
    // The label box sits with its top-left at 50 % / 50 % of the plot.
    CCurveData data = Recording(50);
    const SLogicalRect r = CDiagramRenderer::GetPlotRect(data, int(800 / (96.0 / 254)),
                                                         -int(500 / (96.0 / 254)));
    const QRect plot = DeviceRect(r);
    const QRect box(plot.center(), QSize(40, 40));
    EXPECT_EQ(whiteIn(data, box), 0);

    data.m_Samples[10].m_ptMarkerOffset = {5000, 5000}; // a position but no marker
    EXPECT_EQ(whiteIn(data, box), 0);

    data.m_Samples[10].m_bEgtMarker = 1;
    EXPECT_GT(whiteIn(data, box), 200);

    data.m_Samples[10].m_ptMarkerOffset = {}; // a marker without position: only the circle
    EXPECT_EQ(whiteIn(data, box), 0);
    EXPECT_GT(whiteIn(data, plot), 0);
}

TEST_F(RendererTest, ReducedCurvesLookLikeThePlainPolyline)
{
    // Many samples per pixel column, with times that go backwards once (as a damaged file may
    // have): the reduced drawing must cover exactly the pixels of the full polyline.
    CCurveData data = Recording(20000);
    for (std::size_t i = 0; i < data.m_Samples.size(); ++i)
        data.m_Samples[i].m_nEgt = 300 + int(200 * std::sin(i / 37.0)) + int(i % 5) * 20;
    data.m_Samples[12000].m_nTime = 10000;
    data.m_bShowThrottle = 0;
    data.m_bShowVoltage = 0;
    m_Layout.CurveColor[SCurveLayout::kRpm] = 0xE0E0E0; // the plot's own grey: only EGT shows
    const QImage reduced = RenderDiagramImage(data, m_Layout, QSize(600, 400));

    QImage plain(600, 400, QImage::Format_RGB32);
    plain.fill(CDiagramRenderer::kWindowBackground);
    {
        QPainter painter(&plain);
        CLogicalPainter logical(painter, 96, 96);
        SDiagramPage page;
        logical.ToLogical(QPointF(600, 400), page.nWidth, page.nHeight);
        CDiagramRenderer renderer(logical, data, m_Layout, page);
        renderer.Draw(); // axes, background, the same scales
        const SLogicalRect r = renderer.GetPlotRect();
        logical.FillRect(r, CDiagramRenderer::kPlotBackground);
        logical.SetClipRect(r);
        logical.SetPen(m_Layout.Color(SCurveLayout::kEgt), m_Layout.PenWidth(SCurveLayout::kEgt));
        const CAxis& time = data.m_TimeAxis;
        const CAxis& egt = data.m_EgtAxis;
        std::vector<QPointF> points;
        for (const CEcuPacket& s : data.m_Samples)
            points.push_back(logical.ToDevice(
                r.left + int(s.m_nTime * time.m_dScale * 0.001 + time.m_nOffset),
                r.bottom + int(s.m_nEgt * egt.m_dScale + egt.m_nOffset)));
        painter.drawPolyline(points.data(), int(points.size()));
    }
    const QColor egtColour = m_Layout.Color(SCurveLayout::kEgt);
    int nDifferent = 0, nCurve = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            const bool bReduced = reduced.pixelColor(x, y) == egtColour;
            nCurve += bReduced;
            nDifferent += bReduced != (plain.pixelColor(x, y) == egtColour);
        }
    // Only the end pixels of a column's stroke may differ (line ends are rounded differently).
    EXPECT_GT(nCurve, 1000);
    EXPECT_LE(nDifferent, nCurve * 3 / 100) << "of " << nCurve;
}

TEST_F(RendererTest, FewerThanTwoSamplesDrawNoCurve)
{
    CCurveData data = Recording(2);
    data.m_Samples.resize(1);
    const QImage image = RenderDiagramImage(data, m_Layout, QSize(800, 500));
    const SLogicalRect r = CDiagramRenderer::GetPlotRect(data, int(800 / (96.0 / 254)),
                                                         -int(500 / (96.0 / 254)));
    const QRect inner = DeviceRect(r).adjusted(3, 30, -3, -3); // below the product line
    EXPECT_EQ(CountColour(image, m_Layout.Color(SCurveLayout::kEgt), inner, true), 0);
    EXPECT_EQ(CountColour(image, CDiagramRenderer::kPlotBackground, inner, true),
              inner.width() * inner.height());
}

TEST(CurveLayout, PenWidthsInLogicalUnits)
{
    SCurveLayout layout;
    const struct {
        float fPoints;
        int nWidth;
    } cases[] = {{0.3f, 1}, {0.5f, 1}, {1.0f, 3}, {1.5f, 5}, {3.0f, 10}};
    for (const auto& c : cases) {
        layout.CurvePenThickness[0] = c.fPoints;
        EXPECT_EQ(layout.PenWidth(0), c.nWidth) << c.fPoints;
    }
    EXPECT_EQ(layout.Color(SCurveLayout::kEgt), QColor(255, 0, 0));
    EXPECT_EQ(layout.Color(SCurveLayout::kRpm), QColor(0, 0, 255));
}

TEST(PrintArea, TwelveMillimetresOrThePrintersBorder)
{
    // 600 dpi: 12 mm = 283 device pixels.
    const QRect paper(0, 0, 7016, 4961); // A4 landscape
    const struct {
        QRect printable;
        QRect expected;
    } cases[] = {
        // No unprintable border: 12 mm inside on every side.
        {paper, QRect(QPoint(283, 283), QPoint(7016 - 283 - 1, 4961 - 283 - 1))},
        // A 5 mm border (118 px) all round: the rest up to 12 mm.
        {QRect(118, 118, 7016 - 236, 4961 - 236),
         QRect(QPoint(165, 165), QPoint(7016 - 236 - 165 - 1, 4961 - 236 - 165 - 1))},
        // A printer border wider than 12 mm on the left: no extra margin there.
        {QRect(400, 0, 7016 - 400, 4961),
         QRect(QPoint(0, 283), QPoint(7016 - 400 - 283 - 1, 4961 - 283 - 1))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputePrintArea(paper, c.printable, 600, 600), c.expected) << c.printable.x();
}

TEST(ColumnDecimator, KeepsFirstExtremesAndLastPerColumn)
{
    std::vector<SColumnSamples> kept;
    {
        CColumnDecimator decimator(kept);
        // Column 0: five samples with the maximum (1) before the minimum (3).
        const double dValues[] = {5, 9, 7, 1, 4};
        for (std::size_t i = 0; i < 5; ++i)
            decimator.Add(0, i, dValues[i]);
        // Column 1: one sample.
        decimator.Add(1, 5, 3);
        // Column 3: a run summary merged with a single sample that holds the new maximum.
        decimator.AddRun(3, 6, 20, 12, -4, 9, 50);
        decimator.Add(3, 21, 60);
        // Back in column 1 (times that went backwards): a new group.
        decimator.Add(1, 22, 0);
    }
    auto same = [](const SColumnSamples& a, const SColumnSamples& b) {
        return a.nColumn == b.nColumn && a.nFirst == b.nFirst && a.nMin == b.nMin
               && a.nMax == b.nMax && a.nLast == b.nLast;
    };
    const std::vector<SColumnSamples> expected = {
        {0, 0, 3, 1, 4}, {1, 5, 5, 5, 5}, {3, 6, 12, 21, 21}, {1, 22, 22, 22, 22}};
    ASSERT_EQ(kept.size(), expected.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(same(kept[i], expected[i])) << "column group " << i;
}
