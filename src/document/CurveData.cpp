/*
 * Chooses the axis ranges of a recording from the extremes of its samples. UpdateDataRange gathers
 * the extremes into m_DataRange, and the other methods turn them into axis ranges. While
 * recording, the axes are widened only when the data leaves them, with wide margins. Once stopped,
 * they are recomputed from scratch with narrow margins. Manual axes keep their time, EGT and RPM
 * ranges; throttle and voltage are always recomputed.
 */
#include "document/CurveData.h"

#include "document/Truncation.h"

#include <algorithm>

namespace {

// Margin fractions of the automatic ranges: wider while recording, so that the axes need to
// widen (and the diagram to be redrawn) only rarely.
struct SMargins {
    double dTime, dEgt, dRpm;
};
constexpr SMargins kRecordingMargins{0.2, 0.25, 0.2};
constexpr SMargins kStoppedMargins{0.1, 0.05, 0.1};

void SetRange(CAxis& axis, std::int32_t nMin, std::int32_t nMax)
{
    axis.m_nMin = nMin;
    axis.m_nMax = nMax;
}

// [lo - f*d, hi + f*d] with d = hi - lo, conversions toward zero, the minimum not below 0.
void SetRangeWithMargin(CAxis& axis, std::int32_t nLo, std::int32_t nHi, double dFraction)
{
    // Example: lo 0, hi 30, fraction 0.2 gives a margin of 6 and the range [0, 36]. With lo 100,
    // hi 500 and fraction 0.25 the margin is 100, and the minimum 0 is the clamp.
    const std::int64_t nMargin = TruncToInt32(dFraction * (std::int64_t(nHi) - nLo));
    axis.m_nMin = std::max<std::int32_t>(ClampToInt32(std::int64_t(nLo) - nMargin), 0);
    axis.m_nMax = ClampToInt32(std::int64_t(nHi) + nMargin);
}

// [0, max + (int)(f * max)]
void SetZeroBasedRange(CAxis& axis, std::int32_t nMax, double dFraction)
{
    // Example: a maximum of 10000 with a fraction of 0.3 gives [0, 13000].
    SetRange(axis, 0, ClampToInt32(std::int64_t(nMax) + TruncToInt32(dFraction * nMax)));
}

} // namespace

void CCurveData::UpdateDataRange(std::size_t nFirst)
{
    auto& r = m_DataRange;
    // A non-zero nFirst keeps the extremes found so far, which lets a recording extend them one
    // batch at a time. The time minimum is never changed from the zero set here, and the other
    // minima start at zero, so they only drop below it for negative samples.
    if (nFirst == 0)
        r.fill(0);
    for (std::size_t i = nFirst; i < m_Samples.size(); ++i) {
        const CEcuPacket& s = m_Samples[i];
        r[kTimeMax] = std::max(r[kTimeMax], s.m_nTime / 1000);
        r[kEgtMin] = std::min(r[kEgtMin], s.m_nEgt);
        r[kEgtMax] = std::max(r[kEgtMax], s.m_nEgt);
        r[kRpmMin] = std::min(r[kRpmMin], s.m_nRpm);
        r[kRpmMax] = std::max(r[kRpmMax], s.m_nRpm);
        r[kThrottleMax] = std::max(r[kThrottleMax], s.GetThrottlePercent());
        r[kVoltageMax] = std::max(r[kVoltageMax], s.GetVoltage());
    }
    // Floors: with no samples the range becomes time 30, EGT 300, RPM 10000, throttle 10 and
    // voltage 1000.
    r[kTimeMax] = std::max(r[kTimeMax], 30);
    r[kEgtMax] = std::max(r[kEgtMax], 300);
    r[kRpmMax] = std::max(r[kRpmMax], 10000);
    r[kThrottleMax] = std::max(r[kThrottleMax], 10);
    r[kVoltageMax] = std::max(r[kVoltageMax], 1000);
}

void CCurveData::SetAxesToDataRange()
{
    const auto& r = m_DataRange;
    SetRange(m_TimeAxis, r[kTimeMin], r[kTimeMax]);
    SetRange(m_EgtAxis, r[kEgtMin], r[kEgtMax]);
    SetRange(m_RpmAxis, r[kRpmMin], r[kRpmMax]);
    SetRange(m_ThrottleAxis, 0, r[kThrottleMax]);
    SetRange(m_VoltageAxis, 0, r[kVoltageMax]);
}

void CCurveData::AutoScaleAxes(CAxis& time, CAxis& egt, CAxis& rpm) const
{
    const SMargins& f = m_bLiveRecording ? kRecordingMargins : kStoppedMargins;
    const auto& r = m_DataRange;
    SetRangeWithMargin(time, r[kTimeMin], r[kTimeMax], f.dTime);
    SetRangeWithMargin(egt, r[kEgtMin], r[kEgtMax], f.dEgt);
    SetRangeWithMargin(rpm, r[kRpmMin], r[kRpmMax], f.dRpm);
}

int CCurveData::AxesExceeded(int nForce)
{
    const auto& r = m_DataRange;
    auto outside = [](const CAxis& axis, std::int32_t nLo, std::int32_t nHi) {
        return nLo < axis.m_nMin || nHi > axis.m_nMax;
    };
    // Any extreme outside its axis, or a non-zero nForce, widens throttle by 5% and voltage by
    // 30%. Time, EGT and RPM are auto-scaled only when the axes are not manual.
    const bool bChanged = nForce != 0 || outside(m_TimeAxis, r[kTimeMin], r[kTimeMax])
                          || outside(m_EgtAxis, r[kEgtMin], r[kEgtMax])
                          || outside(m_RpmAxis, r[kRpmMin], r[kRpmMax])
                          || r[kThrottleMax] > m_ThrottleAxis.m_nMax
                          || r[kVoltageMax] > m_VoltageAxis.m_nMax;
    if (!bChanged)
        return 0;
    SetZeroBasedRange(m_ThrottleAxis, r[kThrottleMax], 0.05);
    SetZeroBasedRange(m_VoltageAxis, r[kVoltageMax], 0.3);
    if (!m_bManualAxes)
        AutoScaleAxes(m_TimeAxis, m_EgtAxis, m_RpmAxis);
    return 1;
}

// Without a curve nothing changes. A live recording only widens its axes, with a size change
// forcing it. A stopped one is always recomputed, throttle and voltage with 3% and 20% margins,
// and reports false.
bool CCurveData::RefreshAxes(bool bSizeChanged)
{
    if (!m_bHasCurve)
        return false;
    if (m_bLiveRecording)
        return AxesExceeded(bSizeChanged ? 1 : 0) != 0;
    if (!m_bManualAxes)
        AutoScaleAxes(m_TimeAxis, m_EgtAxis, m_RpmAxis);
    SetZeroBasedRange(m_ThrottleAxis, m_DataRange[kThrottleMax], 0.03);
    SetZeroBasedRange(m_VoltageAxis, m_DataRange[kVoltageMax], 0.2);
    return false;
}

void CCurveData::ResetCurveData()
{
    *this = CCurveData();
}
