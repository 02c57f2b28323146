/*
 * Tests axis scaling for diagrams: SnapToStep rounding to a step, ScaleValueAxis with
 * ValueAxisTicks for value axes, and ScaleTimeAxis for the time axis. ScaleValueAxis writes the
 * display range, range, scale and offset into the CAxis it is given, and returns a scale that
 * ValueAxisTicks turns into tick positions, lengths and labels. ScaleTimeAxis returns its ticks
 * and unit text directly. Plot sizes are in 0.1 mm, and Labels drops unlabeled minor ticks, so the
 * cases compare only the labeled ones.
 */
#include "diagram/AxisScale.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

CAxis Axis(int nMin, int nMax)
{
    CAxis axis;
    axis.m_nMin = nMin;
    axis.m_nMax = nMax;
    return axis;
}

// A plot rectangle `nHeight` high (0.1 mm) and `nWidth` wide.
SLogicalRect Plot(int nWidth, int nHeight)
{
    // The rectangle starts at the fixed corner (260, -90) and its second y lies nHeight lower;
    // ValueAxisTicks puts the axis minimum at r.bottom and the maximum at r.top.
    return SLogicalRect{260, -90, 260 + nWidth, -90 - nHeight};
}

QStringList Labels(const std::vector<SAxisTick>& ticks)
{
    QStringList labels;
    for (const SAxisTick& tick : ticks)
        if (!tick.strLabel.isEmpty())
            labels << tick.strLabel;
    return labels;
}

QStringList Sequence(int nFirst, int nLast, int nStep)
{
    QStringList labels;
    for (int n = nFirst; n <= nLast; n += nStep)
        labels << QString::number(n);
    return labels;
}

// "0", "0.5", "1", ... as "%.5G" writes them.
QStringList HalfSteps(int nFirst, int nLast)
{
    QStringList labels;
    for (int n = 2 * nFirst; n <= 2 * nLast; ++n)
        labels << (n % 2 ? QString::number(n / 2) + QStringLiteral(".5") : QString::number(n / 2));
    return labels;
}

} // namespace

TEST(SnapToStep, Table)
{
    const struct {
        double dValue, dStep;
        bool bUp;
        double dExpected;
    } cases[] = {
        {99.9999999, 10, false, 100}, {99.9999999, 10, true, 100}, {-15, 10, false, -20},
        {-15, 10, true, -10},         {15, 10, false, 10},         {15, 10, true, 20},
        {20, 10, true, 20},           {20, 10, false, 20},         {-20, 10, true, -20},
        {-19.9999999, 10, false, -20}, {0, 50, true, 0},           {681, 50, true, 700},
        {-11, 50, false, -50},        {0.30000001, 0.1, false, 0.3},
    };
    // Exact multiples stay put in both directions, and values within a tiny tolerance of a
    // multiple snap to it either way, as 99.9999999 with step 10 gives 100 both up and down;
    // otherwise down means toward minus infinity, so -15 goes to -20.
    for (const auto& c : cases)
        EXPECT_NEAR(SnapToStep(c.dValue, c.dStep, c.bUp), c.dExpected, 1e-9)
            << c.dValue << " step " << c.dStep << " up " << c.bUp;
}

TEST(ValueAxis, EgtWidenedToFiftyStepsOnA136mmPlot)
{
    // The maximum 681 is widened up to the next multiple of 50, giving 0..700 and a scale of 1360
    // / 700 plot units per value on a 136 mm high plot.
    CAxis axis = Axis(0, 681);
    const SLogicalRect r = Plot(2000, 1360);
    const SValueAxisScale s = ScaleValueAxis(r, axis, 1.0, false);
    EXPECT_EQ(s.nIntervals, 11);
    EXPECT_DOUBLE_EQ(axis.m_dDisplayMin, 0);
    EXPECT_DOUBLE_EQ(axis.m_dDisplayMax, 700);
    EXPECT_DOUBLE_EQ(axis.m_dRange, 700);
    EXPECT_DOUBLE_EQ(axis.m_dScale, 1360.0 / 700);
    EXPECT_EQ(axis.m_nOffset, 0);

    const std::vector<SAxisTick> ticks = ValueAxisTicks(s, r);
    EXPECT_EQ(Labels(ticks), Sequence(0, 700, 50));
    ASSERT_EQ(ticks.size(), 71u); // minor step 10
    EXPECT_EQ(ticks.front().nPos, r.bottom);
    EXPECT_EQ(ticks.back().nPos, r.top);
    // Labeled ticks are 20 long and minor ticks 12; ticks[5] is the value 50.
    EXPECT_EQ(ticks[0].nLength, 20);
    EXPECT_EQ(ticks[1].nLength, 12);
    EXPECT_EQ(ticks[5].nLength, 20);
}

TEST(ValueAxis, ManualRpmRangeWithFactor)
{
    CAxis axis = Axis(0, 120000);
    const SLogicalRect r = Plot(2000, 1360);
    // The range 0..120000 is kept and the 0.001 factor applies to the labels only, so they read 0
    // to 120 in steps of 10 while the scale still uses 120000.
    const SValueAxisScale s = ScaleValueAxis(r, axis, 0.001, true);
    EXPECT_DOUBLE_EQ(axis.m_dDisplayMax, 120000);
    EXPECT_NEAR(axis.m_dScale, 1360.0 / 120000, 1e-12);
    const std::vector<SAxisTick> ticks = ValueAxisTicks(s, r);
    EXPECT_EQ(Labels(ticks), Sequence(0, 120, 10));
    ASSERT_EQ(ticks.size(), 121u); // ten minor intervals of 1
    EXPECT_EQ(ticks[5].nLength, 16); // half-way between labels
    EXPECT_EQ(ticks[4].nLength, 12);
}

TEST(ValueAxis, MoreRanges)
{
    const struct {
        int nMin, nMax, nHeight;
        double dFactor;
        bool bFixed;
        double dLo, dHi;
        QStringList labels;
    } cases[] = {
        // Voltage 0..9600 mV, factor 0.001, 1360 high: raw 0.87 -> step 0.5.
        {0, 9600, 1360, 0.001, false, 0, 10, HalfSteps(0, 10)},
        // Under 12 mm high: one interval.
        {0, 300, 100, 1.0, false, 0, 400, Sequence(0, 400, 200)},
        // A range that starts below zero.
        {-40, 650, 1360, 1.0, false, -50, 650, Sequence(-50, 650, 50)},
        // A fixed range keeps its odd bounds; labels fall on the label step inside.
        {5, 97, 1360, 1.0, true, 5, 97, Sequence(5, 95, 5)},
    };
    for (const auto& c : cases) {
        CAxis axis = Axis(c.nMin, c.nMax);
        const SLogicalRect r = Plot(2000, c.nHeight);
        // Without the fixed flag, the bounds move outward to the label step, so -40..650 becomes
        // -50..650.
        const SValueAxisScale s = ScaleValueAxis(r, axis, c.dFactor, c.bFixed);
        EXPECT_NEAR(s.dLo, c.dLo, 1e-9) << c.nMin << ".." << c.nMax;
        EXPECT_NEAR(s.dHi, c.dHi, 1e-9) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(Labels(ValueAxisTicks(s, r)), c.labels) << c.nMin << ".." << c.nMax;
    }
}

TEST(ValueAxis, EmptyOrInvertedRangeUsesTheMinimumSpan)
{
    for (auto [nMin, nMax] : {std::pair{500, 500}, std::pair{700, 100},
                              std::pair{INT32_MAX, INT32_MAX}}) {
        CAxis axis = Axis(nMin, nMax);
        const SLogicalRect r = Plot(2000, 1360);
        // Equal, inverted and maximal bounds all give the float minimum span 1e-8 widened to
        // double, so the check compares against double(1e-8f) rather than 1e-8.
        const SValueAxisScale s = ScaleValueAxis(r, axis, 1.0, true);
        EXPECT_DOUBLE_EQ(s.dSpan, double(1e-8f));
        EXPECT_LT(ValueAxisTicks(s, r).size(), 1000u); // finishes, whatever it draws
    }
}

TEST(TimeAxis, FiveMinutesOn245mm)
{
    CAxis axis = Axis(0, 300);
    const SLogicalRect r = Plot(2450, 1360);
    // 300 s on a 245 mm wide plot: the scale is 2450 / 300 units per second, ticks every 5 s give
    // 61 positions from 0 to 300, and labels every 20 s give 16 texts in minutes and seconds.
    const STimeAxisLayout layout = ScaleTimeAxis(r, axis);
    EXPECT_EQ(layout.strUnit, QStringLiteral("[min:s]"));
    EXPECT_DOUBLE_EQ(axis.m_dScale, 2450.0 / 300);
    EXPECT_EQ(axis.m_nOffset, 0);
    ASSERT_EQ(layout.ticks.size(), 61u); // every 5 s
    const QStringList labels = Labels(layout.ticks);
    ASSERT_EQ(labels.size(), 16);
    EXPECT_EQ(labels.mid(0, 4), (QStringList{"0:00", "0:20", "0:40", "1:00"}));
    EXPECT_EQ(labels.last(), QStringLiteral("5:00"));
    EXPECT_EQ(layout.ticks[0].nLength, 30);
    EXPECT_EQ(layout.ticks[1].nLength, 15);
    // The last tick may miss the right edge by one unit through rounding.
    EXPECT_NEAR(layout.ticks.back().nPos, r.right, 1);
}

TEST(TimeAxis, StepsAndUnits)
{
    const struct {
        int nMin, nMax, nWidth;
        const char* pUnit;
        QStringList firstLabels;
    } cases[] = {
        {0, 30, 2450, "[s]", {"0", "2", "4"}},          // raw 1.25 -> 2 s
        {0, 36, 2450, "[s]", {"0", "2", "4"}},
        {7, 60, 2450, "[s]", {"10", "15", "20"}},        // labels on multiples of the step
        {0, 36000, 2450, "[min:s]", {"0:00", "30:00", "60:00"}},
        {0, 72000, 2450, "[h:min]", {"0:00", "1:00", "2:00"}},
        {0, 3000, 50, "[h:min]", {"0:00"}},              // under 10 mm: the largest step
    };
    for (const auto& c : cases) {
        CAxis axis = Axis(c.nMin, c.nMax);
        // The unit follows the range: seconds for the 30 to 60 s cases, minutes and seconds at
        // 36000 s, hours and minutes at 72000 s. Labels begin at the first step multiple at or
        // above the minimum, so a minimum of 7 starts at 10 with step 5.
        const STimeAxisLayout layout = ScaleTimeAxis(Plot(c.nWidth, 1360), axis);
        EXPECT_EQ(layout.strUnit, QString::fromLatin1(c.pUnit)) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(Labels(layout.ticks).mid(0, c.firstLabels.size()), c.firstLabels)
            << c.nMin << ".." << c.nMax;
    }
}
