/*
 * Checks the instrument panel's static helpers and its rendered frames: readout strings, needle
 * tip positions, bar heights and range steps, then pixels of frames compared with the panel's
 * background image. One panel lives for each test, and its pump bar ranges carry over from one
 * render to the next, so the pump test depends on the order of its renders.
 */
#include "instruments/InstrumentPanel.h"
#include "PanelTestApp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QRect kBar(53, 231, 23, 174); // the bar's area, as the lent frame blacks it out

// Battery fixed at 12000, so frames that change only EGT and RPM keep the same bar level.
CEcuPacket Sample(int nEgt, int nRpm)
{
    CEcuPacket sample;
    sample.m_nEgt = nEgt;
    sample.m_nRpm = nRpm;
    sample.m_nUb = 12000;
    return sample;
}

// With m_bUbShown cleared the bar follows m_nPump instead, and m_bPumpFp picks which of the
// panel's two pump ranges scales it, as the pump test shows.
CEcuPacket PumpSample(int nPump, bool bFp)
{
    CEcuPacket sample;
    sample.m_bUbShown = 0;
    sample.m_bPumpFp = bFp;
    sample.m_nPump = nPump;
    return sample;
}

CLiveData::DisplayText DisplayRows(const char* pRow0, const char* pRow1)
{
    // Zero-initialised, so a row shorter than 16 characters is padded with '\0' and strncpy leaves
    // no cell undefined.
    CLiveData::DisplayText text{};
    std::strncpy(text[0].data(), pRow0, 16);
    std::strncpy(text[1].data(), pRow1, 16);
    return text;
}

QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

class InstrumentPanelTest : public ::testing::Test
{
protected:
    // Runs before the fixture's panel is constructed, so the application already exists whenever a
    // panel is built or draws.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    QImage Render(const CEcuPacket& sample, const CLiveData::DisplayText& text, bool bPortLent)
    {
        QImage frame;
        m_Panel.RenderFrame(frame, sample, text, bPortLent);
        return frame;
    }

    CInstrumentPanel m_Panel;
    const CLiveData::DisplayText m_NoText{};
};

} // namespace

TEST_F(InstrumentPanelTest, ReadoutTexts)
{
    struct SCase { int nEgt; const char* pEgt; int nRpm; const char* pRpm; };
    // EGT readouts stay five characters, so four-digit temperatures lose the C; RPM is divided by
    // 1000 and truncated to one decimal, so 999 shows 0.9 and 123456 shows 123.4, not 123.5.
    const SCase cases[] = {
        {0, "  0\u00B0C", 0, "  0.0"},       {999, "999\u00B0C", 999, "  0.9"},
        {1000, "1000\u00B0", 123456, "123.4"}, {650, "650\u00B0C", 112500, "112.5"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CInstrumentPanel::EgtReadout(c.nEgt), QString::fromUtf8(c.pEgt));
        EXPECT_EQ(CInstrumentPanel::RpmReadout(c.nRpm), QString::fromUtf8(c.pRpm));
    }
}

TEST_F(InstrumentPanelTest, NeedleTipsPointAtTheValue)
{
    struct SCase { QPoint centre; double dAngle; QPoint tip; };
    // The three EGT tips lie 100 px from one point, a quarter turn apart, so each 300 °C turns the
    // needle 90 degrees; for RPM, 0 sits at 7 o'clock and 75000 straight up.
    const SCase cases[] = {
        {CInstrumentPanel::kEgtCentre, CInstrumentPanel::EgtAngle(200), {13, 113}},   // 9 o'clock
        {CInstrumentPanel::kEgtCentre, CInstrumentPanel::EgtAngle(500), {113, 13}},   // 12
        {CInstrumentPanel::kEgtCentre, CInstrumentPanel::EgtAngle(800), {213, 113}},  // 3
        {CInstrumentPanel::kRpmCentre, CInstrumentPanel::RpmAngle(75000), {338, 13}}, // 12
        {CInstrumentPanel::kRpmCentre, CInstrumentPanel::RpmAngle(0), {288, 199}},    // 7
    };
    for (const SCase& c : cases) {
        // Index 2 of the polygon is the tip; a Manhattan error of up to 2 px allows for rounding
        // to whole pixels.
        const QPoint tip = CInstrumentPanel::NeedlePolygon(c.centre, c.dAngle)[2];
        EXPECT_LE((tip - c.tip).manhattanLength(), 2) << c.dAngle << ": " << tip.x() << "," << tip.y();
    }
}

TEST_F(InstrumentPanelTest, NeedlesAreDrawnWhereTheyPoint)
{
    const QImage up = Render(Sample(500, 75000), m_NoText, false);
    const QImage right = Render(Sample(800, 0), m_NoText, false);
    const QImage& background = m_Panel.Background();
    // On the needle near its tip, white; the dial face there is black.
    for (const QPoint point : {QPoint(113, 30), QPoint(338, 30)}) {
        EXPECT_EQ(Pixel(background, point.x(), point.y()), 0x000000u);
        EXPECT_EQ(Pixel(up, point.x(), point.y()), 0xFFFFFFu);
        EXPECT_EQ(Pixel(right, point.x(), point.y()), 0x000000u);
    }
    EXPECT_EQ(Pixel(right, 196, 113), 0xFFFFFFu);
}

TEST_F(InstrumentPanelTest, ReadoutsAndDisplayTextAreDrawn)
{
    const auto countColor = [](const QImage& image, const QRect& area, QRgb color) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += Pixel(image, x, y) == color;
        return n;
    };
    const QRect egtBox(122, 262, 130, 46);
    const QRect rpmBox(277, 262, 140, 46);
    const QRect displayCells(127, 353, 288, 53);

    const QImage blank = Render(Sample(0, 0), m_NoText, false);
    const QImage frame = Render(
        Sample(650, 112500), DisplayRows("EGT650\xB0""C TH: 75%", "112.5rpm Ub12.1V"), false);
    EXPECT_GT(countColor(frame, egtBox, 0xFFFF00), 50);
    EXPECT_GT(countColor(frame, rpmBox, 0xFFFF00), 50);
    EXPECT_NE(frame.copy(egtBox), blank.copy(egtBox));
    EXPECT_NE(frame.copy(rpmBox), blank.copy(rpmBox));
    // With no display text the cell area matches the background exactly, so the black pixels
    // counted next come only from the text.
    EXPECT_EQ(blank.copy(displayCells), m_Panel.Background().copy(displayCells));
    EXPECT_GT(countColor(frame, displayCells, 0x000000), 200);
}

TEST_F(InstrumentPanelTest, BarTopAndRanges)
{
    struct SCase { int nMilliVolts; int nRange; int nTop; };
    // The bar runs from y 405 when empty to 232 when full, a span of 173 px; the top is 232 + 173
    // × (range − value) / range, truncated, so 7000 of 12000 gives 304.08, drawn at 304, and
    // out-of-range values clamp to either end.
    const SCase cases[] = {
        {8000, 16000, 318}, {16000, 16000, 232}, {20000, 16000, 232}, {-5, 16000, 405},
        {0, 6000, 405},     {7000, 12000, 304},  {3000, 6000, 318}, // 86.5 truncated
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CInstrumentPanel::BarTop(c.nMilliVolts, c.nRange), c.nTop) << c.nMilliVolts;

    struct SGrow { int nMilliVolts; int nRange; int nGrown; };
    // Ranges step through 6000, 12000 and 16000: a value grows the range to the smallest step that
    // holds it, a value that fits never shrinks it, and 16000 is the ceiling even for 30000.
    const SGrow grows[] = {
        {5000, 6000, 6000},    {6000, 6000, 6000},   {6001, 6000, 12000}, {12000, 6000, 12000},
        {12001, 6000, 16000},  {3000, 12000, 12000}, {13000, 12000, 16000}, {30000, 16000, 16000},
    };
    for (const SGrow& g : grows)
        EXPECT_EQ(CInstrumentPanel::GrowRange(g.nMilliVolts, g.nRange), g.nGrown) << g.nMilliVolts;
}

TEST_F(InstrumentPanelTest, BatteryBarLeavesTheGradientBelowItsLevel)
{
    const QImage& background = m_Panel.Background();
    CEcuPacket sample = Sample(0, 0);
    sample.m_nUb = 8000; // level at y 318
    const QImage half = Render(sample, m_NoText, false);
    EXPECT_EQ(Pixel(half, 64, 240), 0x000000u);
    EXPECT_EQ(Pixel(half, 64, 317), 0x000000u);
    EXPECT_EQ(Pixel(half, 64, 320), Pixel(background, 64, 320));
    // Without this, a black background at that point would let the previous check pass with no
    // gradient drawn.
    EXPECT_NE(Pixel(background, 64, 320), 0x000000u);

    sample.m_nUb = 17000; // full
    EXPECT_EQ(Pixel(Render(sample, m_NoText, false), 64, 233), Pixel(background, 64, 233));
    sample.m_nUb = -100; // empty
    EXPECT_EQ(Pixel(Render(sample, m_NoText, false), 64, 404), 0x000000u);
}

TEST_F(InstrumentPanelTest, PumpBarsRangeOnTheirOwnAndNeverShrink)
{
    Render(PumpSample(5000, true), m_NoText, false);
    EXPECT_EQ(m_Panel.FpRange(), 6000);

    // FpRange and ExRange grow separately: samples with m_bPumpFp set leave ExRange at 6000, and
    // 13000 later with the flag cleared grows only ExRange.
    const QImage grown = Render(PumpSample(7000, true), m_NoText, false);
    EXPECT_EQ(m_Panel.FpRange(), 12000);
    EXPECT_EQ(m_Panel.ExRange(), 6000);
    // Level at y 304: red below, black above.
    EXPECT_EQ(Pixel(grown, 64, 310), 0xFF0000u);
    EXPECT_EQ(Pixel(grown, 64, 300), 0x000000u);

    Render(PumpSample(3000, true), m_NoText, false);
    EXPECT_EQ(m_Panel.FpRange(), 12000);
    Render(PumpSample(3000, false), m_NoText, false);
    EXPECT_EQ(m_Panel.ExRange(), 6000);
    Render(PumpSample(13000, false), m_NoText, false);
    EXPECT_EQ(m_Panel.ExRange(), 16000);
    EXPECT_EQ(m_Panel.FpRange(), 12000);
}

TEST_F(InstrumentPanelTest, LentPortShowsTheBackgroundWithAnEmptyBar)
{
    // With the port lent, everything outside kBar must equal the background and kBar itself must
    // be black, so none of the needles, readouts or display rows given here are drawn.
    const QImage frame =
        Render(Sample(650, 112500), DisplayRows("EGT650", "112.5rpm"), true);
    const QImage& background = m_Panel.Background();
    int nDifferent = 0;
    for (int y = 0; y < CInstrumentPanel::kSize; ++y)
        for (int x = 0; x < CInstrumentPanel::kSize; ++x) {
            if (kBar.contains(x, y))
                nDifferent += Pixel(frame, x, y) != 0x000000u;
            else
                nDifferent += Pixel(frame, x, y) != Pixel(background, x, y);
        }
    EXPECT_EQ(nDifferent, 0);
}
