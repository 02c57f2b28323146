/*
 * Tests the axis scaling logic. ConfirmAxisScaling checks the eight typed field texts, then
 * corrects and stores them in SAxisScalingValues, returning a verdict with the field to focus and
 * a message. AxisScalingAsDrawn and SetDefaultAxisScaling fill the values from a curve document.
 * ApplyAxisScaling writes accepted values back into the document's axes. The tests use one
 * recorded curve whose 300-second time maximum sets the limit of the 200 % rule.
 */
#include "scaling/AxisScaling.h"

#include "document/CurveData.h"

#include <gtest/gtest.h>

namespace {

const QString kRangeReal = QStringLiteral("Please enter a number between 0 and 10000.");
const QString k200Percent = QStringLiteral(
    "Please don't set the end of the time axis to\nmore than 200% of the maximum time of the "
    "recorded curve.");

// A recorded curve of 5:00 (time maximum 300 s).
CCurveData FiveMinuteCurve()
{
    CCurveData data;
    data.m_bHasCurve = true;
    // The second value is the 300-second time maximum, and EGT runs from 20 to 650.
    data.m_DataRange = {0, 300, 20, 650, 0, 100000, 80, 7000};
    return data;
}

// A plot 136 mm high: 11 value intervals.
constexpr SLogicalRect kPlot{260, -90, 2710, -90 - 1360};

// What the user typed, in the order the dialog shows it.
struct STyped {
    // The defaults are 1:00 to 4:00, EGT 0 to 700 and RPM 0 to 120, which the "as typed" case
    // takes unchanged.
    const char* pFromMinutes = "1";
    const char* pFromSeconds = "0";
    const char* pToMinutes = "4";
    const char* pToSeconds = "0";
    const char* pEgtFrom = "0";
    const char* pEgtTo = "700";
    const char* pRpmFrom = "0";
    const char* pRpmTo = "120";

    SScalingFieldTexts Texts() const
    {
        SScalingFieldTexts texts;
        texts[kFromMinutes] = pFromMinutes;
        texts[kFromSeconds] = pFromSeconds;
        texts[kToMinutes] = pToMinutes;
        texts[kToSeconds] = pToSeconds;
        texts[kEgtFrom] = pEgtFrom;
        texts[kEgtTo] = pEgtTo;
        texts[kRpmFrom] = pRpmFrom;
        texts[kRpmTo] = pRpmTo;
        return texts;
    }
};

// A capture-free lambda converts to this function pointer, so each case states only the fields it
// edits.
STyped Typed(void (*edit)(STyped&))
{
    STyped typed;
    edit(typed);
    return typed;
}

// RPM values are in thousands: ApplyAxisScaling turns 1.5 into 1500.
struct SAccepted {
    int nStart, nEnd; // seconds
    double dEgtFrom, dEgtTo, dRpmFrom, dRpmTo;
};

} // namespace

// The EGT and RPM fields, real numbers from 0 to 10000, are checked before the minutes and
// seconds. End minutes go up to 100000, start minutes up to 10000, and seconds are integers from 0
// to 59. Only then does the 200 % rule run: 10:01 is 601 s, which is more than 600 s, twice the
// 300-second maximum, so it is refused with focus on the end minutes.
TEST(ConfirmAxisScaling, RefusesTheFirstFieldOutOfRangeInExchangeOrder)
{
    const CCurveData data = FiveMinuteCurve();
    const struct {
        const char* pName;
        STyped typed;
        EScalingField nFocus;
        QString strMessage;
    } cases[] = {
        {"EGT above 10000", Typed([](STyped& t) { t.pEgtTo = "10000.5"; }), kEgtTo, kRangeReal},
        {"negative EGT", Typed([](STyped& t) { t.pEgtFrom = "-1"; }), kEgtFrom, kRangeReal},
        {"RPM not a number", Typed([](STyped& t) { t.pRpmTo = "fast"; }), kRpmTo, kRangeReal},
        {"RPM empty", Typed([](STyped& t) { t.pRpmFrom = ""; }), kRpmFrom, kRangeReal},
        {"NaN", Typed([](STyped& t) { t.pRpmFrom = "nan"; }), kRpmFrom, kRangeReal},
        {"to minutes above 100000", Typed([](STyped& t) { t.pToMinutes = "100001"; }),
         kToMinutes, QStringLiteral("Please enter an integer between 0 and 100000.")},
        {"seconds of 60", Typed([](STyped& t) { t.pToSeconds = "60"; }), kToSeconds,
         QStringLiteral("Please enter an integer between 0 and 59.")},
        {"from minutes above 10000", Typed([](STyped& t) { t.pFromMinutes = "10001"; }),
         kFromMinutes, QStringLiteral("Please enter an integer between 0 and 10000.")},
        {"fractional seconds", Typed([](STyped& t) { t.pFromSeconds = "1.5"; }), kFromSeconds,
         QStringLiteral("Please enter an integer between 0 and 59.")},
        {"EGT checked before the seconds",
         Typed([](STyped& t) { t.pFromSeconds = "99"; t.pEgtFrom = "x"; }), kEgtFrom, kRangeReal},
        {"ranges checked before the 200 % rule",
         Typed([](STyped& t) { t.pToMinutes = "99"; t.pToSeconds = "60"; }), kToSeconds,
         QStringLiteral("Please enter an integer between 0 and 59.")},
        {"end beyond 200 %", Typed([](STyped& t) { t.pToMinutes = "10"; t.pToSeconds = "1"; }),
         kToMinutes, k200Percent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pName);
        SAxisScalingValues values;
        values.nAxisMode = 1;
        const SAxisScalingValues before = values;
        const SScalingVerdict verdict = ConfirmAxisScaling(c.typed.Texts(), values, data);
        EXPECT_FALSE(verdict.bAccepted);
        EXPECT_EQ(verdict.nFocus, c.nFocus);
        EXPECT_EQ(verdict.strMessage, c.strMessage);
        // Comparing with the copy taken before the call shows that a refused entry leaves every
        // value as it was.
        EXPECT_EQ(values, before) << "a refusal changes nothing";
    }
}

// Reversed ranges are swapped first. A time span under 30 s, an EGT span under 300 or an RPM span
// under 10 is widened from the lower bound. For example, EGT 600 to 500 becomes 500 to 800, RPM
// 12.5 to 11 becomes 11 to 21, and 1:00 to 1:10 becomes 60 to 90 s. After a swap the new lower
// bound is cut to a whole number, so 12.75 becomes 12.
TEST(ConfirmAxisScaling, CorrectsReversedAndNarrowRanges)
{
    const CCurveData data = FiveMinuteCurve();
    const struct {
        const char* pName;
        STyped typed;
        SAccepted expected;
    } cases[] = {
        {"as typed", STyped{}, {60, 240, 0, 700, 0, 120}},
        {"surrounding blanks", Typed([](STyped& t) { t.pEgtTo = " 700 "; }),
         {60, 240, 0, 700, 0, 120}},
        {"end exactly 200 %", Typed([](STyped& t) { t.pToMinutes = "10"; }),
         {60, 600, 0, 700, 0, 120}},
        {"200 % measured before the exchange",
         Typed([](STyped& t) { t.pFromMinutes = "10"; t.pFromSeconds = "1"; t.pToMinutes = "2"; }),
         {120, 601, 0, 700, 0, 120}},
        {"reversed time", Typed([](STyped& t) { t.pFromMinutes = "2"; t.pToMinutes = "1"; }),
         {60, 120, 0, 700, 0, 120}},
        {"time under 30 s", Typed([](STyped& t) { t.pToMinutes = "1"; t.pToSeconds = "10"; }),
         {60, 90, 0, 700, 0, 120}},
        {"time exactly 30 s", Typed([](STyped& t) { t.pToMinutes = "1"; t.pToSeconds = "30"; }),
         {60, 90, 0, 700, 0, 120}},
        {"reversed EGT widened to 300",
         Typed([](STyped& t) { t.pEgtFrom = "600"; t.pEgtTo = "500"; }),
         {60, 240, 500, 800, 0, 120}},
        {"reversed EGT: new lower bound cut to whole degrees",
         Typed([](STyped& t) { t.pEgtFrom = "900.5"; t.pEgtTo = "100.7"; }),
         {60, 240, 100, 900.5, 0, 120}},
        {"EGT span just under 300",
         Typed([](STyped& t) { t.pEgtFrom = "100"; t.pEgtTo = "399.99"; }),
         {60, 240, 100, 400, 0, 120}},
        {"reversed RPM widened to 10",
         Typed([](STyped& t) { t.pRpmFrom = "12.5"; t.pRpmTo = "11"; }),
         {60, 240, 0, 700, 11, 21}},
        {"reversed RPM: new lower bound cut to whole thousands",
         Typed([](STyped& t) { t.pRpmFrom = "30"; t.pRpmTo = "12.75"; }),
         {60, 240, 0, 700, 12, 30}},
        {"RPM exactly 10 wide", Typed([](STyped& t) { t.pRpmFrom = "5"; t.pRpmTo = "15"; }),
         {60, 240, 0, 700, 5, 15}},
        {"all empty ranges", Typed([](STyped& t) {
             t.pFromMinutes = t.pToMinutes = "0";
             t.pEgtTo = t.pRpmTo = "0";
         }),
         {0, 30, 0, 300, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pName);
        SAxisScalingValues values;
        values.nAxisMode = 1;
        const SScalingVerdict verdict = ConfirmAxisScaling(c.typed.Texts(), values, data);
        ASSERT_TRUE(verdict.bAccepted) << verdict.strMessage.toStdString();
        EXPECT_EQ(values.nAxisMode, 1);
        EXPECT_EQ(values.StartSeconds(), c.expected.nStart);
        EXPECT_EQ(values.EndSeconds(), c.expected.nEnd);
        // Seconds are kept below 60 with the rest carried into minutes, so 90 s is stored as 1
        // minute 30 seconds.
        EXPECT_LT(values.nFromSeconds, 60);
        EXPECT_LT(values.nToSeconds, 60);
        EXPECT_DOUBLE_EQ(values.dEgtFrom, c.expected.dEgtFrom);
        EXPECT_DOUBLE_EQ(values.dEgtTo, c.expected.dEgtTo);
        EXPECT_DOUBLE_EQ(values.dRpmFrom, c.expected.dRpmFrom);
        EXPECT_DOUBLE_EQ(values.dRpmTo, c.expected.dRpmTo);
    }
}

TEST(ConfirmAxisScaling, ChecksRunInAutomaticModeToo)
{
    // Even in automatic mode, 11:00 (660 s) breaks the 200 % rule.
    SAxisScalingValues values; // automatic
    const SScalingVerdict verdict = ConfirmAxisScaling(
        Typed([](STyped& t) { t.pToMinutes = "11"; }).Texts(), values, FiveMinuteCurve());
    EXPECT_FALSE(verdict.bAccepted);
    EXPECT_EQ(verdict.strMessage, k200Percent);
}

TEST(ConfirmAxisScaling, DocumentWithoutRecordedTimeSkipsThe200PercentRule)
{
    // With a time maximum of zero, the 200 % rule is not applied.
    CCurveData empty; // data range all zero: nothing to compare the end with
    SAxisScalingValues values;
    EXPECT_TRUE(ConfirmAxisScaling(STyped{}.Texts(), values, empty).bAccepted);
}

TEST(AxisScalingAsDrawn, StartsFromTheDisplayedRangesCutToTwoDecimals)
{
    CCurveData data = FiveMinuteCurve();
    data.m_TimeAxis.m_dDisplayMin = 75.9;
    data.m_TimeAxis.m_dDisplayMax = 330;
    data.m_EgtAxis.m_dDisplayMin = 0;
    data.m_EgtAxis.m_dDisplayMax = 700;
    data.m_RpmAxis.m_dDisplayMin = 2000.5;
    data.m_RpmAxis.m_dDisplayMax = 12345.678;

    // Times are cut to whole seconds: 75.9 s gives 1:15 and 330 s gives 5:30. RPM is shown in
    // thousands, cut to two decimals without rounding, so 12345.678 gives "12.34", and 2000.5
    // gives "2" once trailing zeros are dropped.
    const SAxisScalingValues values = AxisScalingAsDrawn(data);
    EXPECT_EQ(values.nAxisMode, 0);
    EXPECT_EQ(values.nFromMinutes, 1);
    EXPECT_EQ(values.nFromSeconds, 15);
    EXPECT_EQ(values.nToMinutes, 5);
    EXPECT_EQ(values.nToSeconds, 30);
    EXPECT_EQ(ScalingFieldText(values, kEgtFrom), "0");
    EXPECT_EQ(ScalingFieldText(values, kEgtTo), "700");
    EXPECT_EQ(ScalingFieldText(values, kRpmFrom), "2");
    EXPECT_EQ(ScalingFieldText(values, kRpmTo), "12.34");

    // Stored modes 1 and 2 both show as manual mode 1.
    for (int nStored : {1, 2}) {
        data.m_bManualAxes = nStored;
        EXPECT_EQ(AxisScalingAsDrawn(data).nAxisMode, 1) << "stored mode " << nStored;
    }
}

// The ranges are worked out as the drawing would do it. When stopped, the time of 300 s becomes
// 330; when recording it becomes 360, and RPM goes from 0 to 110 or 0 to 120.
TEST(SetDefaultAxisScaling, AutomaticRangesWidenedLikeTheDrawing)
{
    const struct {
        const char* pName;
        bool bRecording;
        SAccepted expected;
    } cases[] = {
        // EGT 20..650 with 5 % margins is 0..681, drawn 0..700 in steps of 50.
        {"stopped", false, {0, 330, 0, 700, 0, 110}},
        // 25 % margins: 0..807, drawn 0..850; time and RPM 20 %.
        {"recording", true, {0, 360, 0, 850, 0, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pName);
        CCurveData data = FiveMinuteCurve();
        data.m_bLiveRecording = c.bRecording;
        const CCurveData before = data;
        SAxisScalingValues values;
        values.nAxisMode = 1;
        SetDefaultAxisScaling(values, data, kPlot);
        EXPECT_EQ(values.nAxisMode, 1);
        EXPECT_EQ(values.StartSeconds(), c.expected.nStart);
        EXPECT_EQ(values.EndSeconds(), c.expected.nEnd);
        EXPECT_DOUBLE_EQ(values.dEgtFrom, c.expected.dEgtFrom);
        EXPECT_DOUBLE_EQ(values.dEgtTo, c.expected.dEgtTo);
        EXPECT_DOUBLE_EQ(values.dRpmFrom, c.expected.dRpmFrom);
        EXPECT_DOUBLE_EQ(values.dRpmTo, c.expected.dRpmTo);
        // The checked axis maximum stays unchanged, so computing the defaults does not alter that
        // part of the document.
        EXPECT_EQ(data.m_EgtAxis.m_nMax, before.m_EgtAxis.m_nMax) << "the document is untouched";
    }
}

TEST(ApplyAxisScaling, ManualModeTakesTheRangesAsEntered)
{
    CCurveData data = FiveMinuteCurve();
    SAxisScalingValues values;
    values.nAxisMode = 1;
    // Values go through ConfirmAxisScaling first, so ApplyAxisScaling receives accepted and
    // corrected values, as the dialog would pass them.
    ASSERT_TRUE(ConfirmAxisScaling(
                    Typed([](STyped& t) {
                        t.pFromMinutes = "0";
                        t.pFromSeconds = "30";
                        t.pToMinutes = "6";
                        t.pToSeconds = "15";
                        t.pEgtFrom = "12.9";
                        t.pEgtTo = "733.7";
                        t.pRpmFrom = "1.5";
                        t.pRpmTo = "12.3";
                    }).Texts(),
                    values, data)
                    .bAccepted);
    // Times become seconds: 0:30 is 30 and 6:15 is 375. EGT is cut to whole degrees, so 12.9
    // becomes 12 and 733.7 becomes 733. RPM in thousands is multiplied by 1000, so 1.5 becomes
    // 1500 and 12.3 becomes 12300.
    ApplyAxisScaling(values, data);
    EXPECT_EQ(data.m_bManualAxes, 1);
    EXPECT_EQ(data.m_TimeAxis.m_nMin, 30);
    EXPECT_EQ(data.m_TimeAxis.m_nMax, 375);
    EXPECT_EQ(data.m_EgtAxis.m_nMin, 12);
    EXPECT_EQ(data.m_EgtAxis.m_nMax, 733);
    EXPECT_EQ(data.m_RpmAxis.m_nMin, 1500);
    EXPECT_EQ(data.m_RpmAxis.m_nMax, 12300);
}

TEST(ApplyAxisScaling, AutomaticModeOnlySetsTheMode)
{
    CCurveData data = FiveMinuteCurve();
    data.m_bManualAxes = 1;
    data.m_EgtAxis.m_nMin = 100;
    data.m_EgtAxis.m_nMax = 900;
    SAxisScalingValues values; // automatic, with ranges that must not be used
    values.dEgtTo = 5000;
    // In automatic mode only m_bManualAxes is cleared. The stored EGT limits of 100 and 900 stay,
    // and the dEgtTo of 5000 is not used.
    ApplyAxisScaling(values, data);
    EXPECT_EQ(data.m_bManualAxes, 0);
    EXPECT_EQ(data.m_EgtAxis.m_nMin, 100);
    EXPECT_EQ(data.m_EgtAxis.m_nMax, 900);
}
