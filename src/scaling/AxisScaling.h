#pragma once
#include "diagram/LogicalRect.h"

#include <QString>

#include <array>

class CCurveData;

// What the axis scaling dialog edits: the adjustment mode and the ranges of the time, EGT and
// RPM axes as the user types them (time in minutes and seconds, RPM in thousands per minute).
struct SAxisScalingValues {
    int nAxisMode = 0; // 0 automatic, 1 manual
    int nFromMinutes = 0;
    int nFromSeconds = 0;
    int nToMinutes = 0;
    int nToSeconds = 0;
    double dEgtFrom = 0.0; // °C
    double dEgtTo = 0.0;
    double dRpmFrom = 0.0; // 1000/min
    double dRpmTo = 0.0;

    int StartSeconds() const { return nFromMinutes * 60 + nFromSeconds; }
    int EndSeconds() const { return nToMinutes * 60 + nToSeconds; }
    bool operator==(const SAxisScalingValues&) const = default;
};

// The number fields, in the order they are read and checked.
enum EScalingField {
    kEgtTo, kEgtFrom, kRpmTo, kRpmFrom, kToMinutes, kToSeconds, kFromMinutes, kFromSeconds,
    kScalingFieldCount
};

using SScalingFieldTexts = std::array<QString, kScalingFieldCount>;

// The values of the diagram as last drawn: the displayed ranges (including the automatic widening
// to step multiples), the real fields cut to two decimals.
SAxisScalingValues AxisScalingAsDrawn(const CCurveData& data);

// Replaces the ranges in `values` by the automatic ones, scaled for the screen plot rectangle
// `plot` as a drawing would scale them: EGT and RPM widened to step multiples, time unwidened.
// The mode is kept.
void SetDefaultAxisScaling(SAxisScalingValues& values, const CCurveData& data,
                           const SLogicalRect& plot);

// The text a field shows.
QString ScalingFieldText(const SAxisScalingValues& values, EScalingField nField);

// The outcome of OK: either accepted (the values corrected) or refused with the message to show
// and the field to put the focus on.
struct SScalingVerdict {
    bool bAccepted = false;
    EScalingField nFocus = kEgtTo;
    QString strMessage;
};

// The checks of OK, in order: every field is a number within its range (in field order), the
// end of the time axis lies within 200 % of the recorded time, reversed bounds are exchanged
// (a new EGT or RPM lower bound is cut to a whole number) and too narrow ranges widened to
// 30 s, 300 °C and 10000/min. On acceptance `values` holds the corrected ranges; on refusal it
// is unchanged. The mode in `values` is taken as it is.
SScalingVerdict ConfirmAxisScaling(const SScalingFieldTexts& texts, SAxisScalingValues& values,
                                   const CCurveData& data);

// Writes confirmed values into the document's axes: the mode always, the three ranges in manual
// mode (used there exactly as entered).
void ApplyAxisScaling(const SAxisScalingValues& values, CCurveData& data);
