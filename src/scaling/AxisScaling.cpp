/*
 * Converts between the document's axes and the text fields of the axis scaling dialog. A table
 * indexed by EScalingField maps each field to a real or integer member of SAxisScalingValues with
 * its upper bound, so reading, showing and range messages share one description of the fields.
 * AxisScalingAsDrawn and SetDefaultAxisScaling fill the values from the drawn or the automatic
 * axes. ConfirmAxisScaling checks and corrects the typed texts in a copy, and ApplyAxisScaling
 * writes the confirmed result back. Between these steps RPM travels in thousands per minute and
 * time in minutes and seconds.
 */
#include "scaling/AxisScaling.h"

#include "diagram/AxisScale.h"
#include "document/CurveData.h"
#include "document/Truncation.h"

#include <QLocale>

#include <utility>

namespace {

// A field is either a real or an integer member; both kinds range from 0 to nMax.
struct SFieldInfo {
    // Exactly one of the two member pointers is set in each entry; which one is non-null tells
    // whether the field is a real or an integer.
    double SAxisScalingValues::*pReal;
    int SAxisScalingValues::*pInt;
    int nMax;
};

// Indexed by EScalingField, so the entries must stay in the enum's order; for example,
// kFields[kToSeconds] caps the seconds of the end at 59.
constexpr SFieldInfo kFields[kScalingFieldCount] = {
    {&SAxisScalingValues::dEgtTo, nullptr, 10000},
    {&SAxisScalingValues::dEgtFrom, nullptr, 10000},
    {&SAxisScalingValues::dRpmTo, nullptr, 10000},
    {&SAxisScalingValues::dRpmFrom, nullptr, 10000},
    {nullptr, &SAxisScalingValues::nToMinutes, 100000},
    {nullptr, &SAxisScalingValues::nToSeconds, 59},
    {nullptr, &SAxisScalingValues::nFromMinutes, 10000},
    {nullptr, &SAxisScalingValues::nFromSeconds, 59},
};

// The end of the time axis may lie at most this far beyond the recorded time, in percent.
constexpr double kMaxTimeEndPercent = 200.0;
// The narrowest ranges: seconds, °C, 1000/min.
constexpr int kMinTimeSpan = 30;
constexpr double kMinEgtSpan = 300.0;
// In thousands per minute, like the RPM fields: 10 stands for 10000/min.
constexpr double kMinRpmSpan = 10.0;

double CutToTwoDecimals(double d)
{
    // Cuts through whole hundredths rather than rounding: 123.456 becomes 12345 hundredths, shown
    // as 123.45.
    return TruncToInt32(d * 100) * 0.01;
}

// A decimal point is always understood; the user's own decimal separator as well.
bool ParseReal(const QString& text, double& d)
{
    bool bOk = false;
    // The C locale is tried first, so "12.5" reads the same for every user. In a locale with a
    // decimal comma, "12,5" fails here and is then read by the user's locale.
    d = QLocale::c().toDouble(text.trimmed(), &bOk);
    if (!bOk)
        d = QLocale().toDouble(text.trimmed(), &bOk);
    return bOk;
}

QString RangeMessage(const SFieldInfo& field)
{
    return field.pReal
               ? QStringLiteral("Please enter a number between 0 and %1.").arg(field.nMax)
               : QStringLiteral("Please enter an integer between 0 and %1.").arg(field.nMax);
}

// Reads one field into `values`; false when the text is not a number within the field's range.
bool ReadField(const QString& text, const SFieldInfo& field, SAxisScalingValues& values)
{
    if (field.pReal) {
        double d = 0.0;
        // The negated range test also refuses NaN, because both comparisons are false for it.
        if (!ParseReal(text, d) || !(d >= 0.0 && d <= field.nMax))
            return false;
        values.*field.pReal = d;
        return true;
    }
    bool bOk = false;
    const int n = QLocale::c().toInt(text.trimmed(), &bOk);
    if (!bOk || n < 0 || n > field.nMax)
        return false;
    values.*field.pInt = n;
    return true;
}

void SetTimeFields(SAxisScalingValues& values, int nStart, int nEnd)
{
    // Splits total seconds: 125 s gives 2 min 5 s.
    values.nFromMinutes = nStart / 60;
    values.nFromSeconds = nStart % 60;
    values.nToMinutes = nEnd / 60;
    values.nToSeconds = nEnd % 60;
}

// Exchanges reversed bounds; the new lower bound (the old upper one) is cut to a whole number.
void OrderBounds(double& dFrom, double& dTo)
{
    // Example: from 900 to 300.7 becomes from 300 to 900, because only the value that moves into
    // the lower bound is cut.
    if (dFrom > dTo) {
        const double dOldFrom = dFrom;
        dFrom = TruncToInt32(dTo);
        dTo = dOldFrom;
    }
}

} // namespace

SAxisScalingValues AxisScalingAsDrawn(const CCurveData& data)
{
    SAxisScalingValues values;
    values.nAxisMode = data.m_bManualAxes ? 1 : 0;
    // The drawn time range is taken in whole seconds; any fraction is dropped before the split
    // into minutes and seconds.
    const int nStart = TruncToInt32(data.m_TimeAxis.m_dDisplayMin);
    const int nEnd = TruncToInt32(data.m_TimeAxis.m_dDisplayMax);
    SetTimeFields(values, nStart, nEnd);
    values.dEgtFrom = CutToTwoDecimals(data.m_EgtAxis.m_dDisplayMin);
    values.dEgtTo = CutToTwoDecimals(data.m_EgtAxis.m_dDisplayMax);
    // RPM is shown in thousands: a display maximum of 120000/min becomes 120.
    values.dRpmFrom = CutToTwoDecimals(data.m_RpmAxis.m_dDisplayMin * 0.001);
    values.dRpmTo = CutToTwoDecimals(data.m_RpmAxis.m_dDisplayMax * 0.001);
    return values;
}

void SetDefaultAxisScaling(SAxisScalingValues& values, const CCurveData& data,
                           const SLogicalRect& plot)
{
    CAxis time;
    CAxis egt;
    CAxis rpm;
    // Fresh axes are filled and scaled for the plot, so the document's own axes stay untouched.
    // Time is not passed to ScaleValueAxis, so its computed m_nMin and m_nMax are used as they
    // are.
    data.AutoScaleAxes(time, egt, rpm);
    ScaleValueAxis(plot, egt, 1.0, false);
    ScaleValueAxis(plot, rpm, 0.001, false);
    SetTimeFields(values, time.m_nMin, time.m_nMax);
    values.dEgtFrom = egt.m_dDisplayMin;
    values.dEgtTo = egt.m_dDisplayMax;
    values.dRpmFrom = rpm.m_dDisplayMin * 0.001;
    values.dRpmTo = rpm.m_dDisplayMax * 0.001;
}

QString ScalingFieldText(const SAxisScalingValues& values, EScalingField nField)
{
    const SFieldInfo& field = kFields[nField];
    // Reals are shown with up to 15 significant digits, so a value such as 1234.56 appears as
    // stored instead of being rounded to the default six digits.
    return field.pReal ? QString::number(values.*field.pReal, 'g', 15)
                       : QString::number(values.*field.pInt);
}

SScalingVerdict ConfirmAxisScaling(const SScalingFieldTexts& texts, SAxisScalingValues& values,
                                   const CCurveData& data)
{
    SAxisScalingValues checked = values;
    // Fields are read in EScalingField order and the first bad one stops the check; its index
    // becomes the field that gets the focus.
    for (int i = 0; i < kScalingFieldCount; ++i)
        if (!ReadField(texts[i], kFields[i], checked))
            return {false, EScalingField(i), RangeMessage(kFields[i])};

    int nStart = checked.StartSeconds();
    int nEnd = checked.EndSeconds();
    // Measured against the recorded time; a document without one has nothing to compare with.
    const double dTimeMin = data.m_DataRange[CCurveData::kTimeMin];
    const double dRecorded = data.m_DataRange[CCurveData::kTimeMax] - dTimeMin;
    // Example: a recording from 0 to 600 s with an end of 1300 s gives 216.7 % and is refused,
    // while 1200 s gives exactly 200 % and passes. The check comes before any exchange, so a
    // reversed range is judged by its larger bound.
    if (dRecorded > 0 && (nEnd - dTimeMin) * 100.0 / dRecorded > kMaxTimeEndPercent)
        return {false, kToMinutes,
                QStringLiteral("Please don't set the end of the time axis to\nmore than 200% of "
                               "the maximum time of the recorded curve.")};

    // After the exchange, the minutes and seconds fields are rebuilt from these totals below.
    if (nStart > nEnd)
        std::swap(nStart, nEnd);
    OrderBounds(checked.dEgtFrom, checked.dEgtTo);
    OrderBounds(checked.dRpmFrom, checked.dRpmTo);

    // Widening moves only the upper bound: a range from 100 to 110 s becomes 100 to 130 s, and EGT
    // from 500 to 600 becomes 500 to 800.
    if (nEnd - nStart < kMinTimeSpan)
        nEnd = nStart + kMinTimeSpan;
    if (checked.dEgtTo - checked.dEgtFrom < kMinEgtSpan)
        checked.dEgtTo = checked.dEgtFrom + kMinEgtSpan;
    if (checked.dRpmTo - checked.dRpmFrom < kMinRpmSpan)
        checked.dRpmTo = checked.dRpmFrom + kMinRpmSpan;

    // Needed because nStart and nEnd may have been exchanged or widened; without this line the
    // fields would keep the time as typed.
    SetTimeFields(checked, nStart, nEnd);
    values = checked;
    return {true, kEgtTo, {}};
}

void ApplyAxisScaling(const SAxisScalingValues& values, CCurveData& data)
{
    // With mode 0 the function returns here, so the manual ranges stored in the axes keep their
    // previous values.
    data.m_bManualAxes = values.nAxisMode;
    if (!values.nAxisMode)
        return;
    data.m_TimeAxis.m_nMin = values.StartSeconds();
    data.m_TimeAxis.m_nMax = values.EndSeconds();
    data.m_EgtAxis.m_nMin = TruncToInt32(values.dEgtFrom);
    data.m_EgtAxis.m_nMax = TruncToInt32(values.dEgtTo);
    // RPM goes back from thousands to per minute and is cut to a whole number: 12.5 becomes 12500.
    data.m_RpmAxis.m_nMin = TruncToInt32(values.dRpmFrom * 1000);
    data.m_RpmAxis.m_nMax = TruncToInt32(values.dRpmTo * 1000);
}
