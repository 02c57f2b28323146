#pragma once
#include "document/Axis.h"
#include "link/EcuPacket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The contents of one recording: the samples, the five axes with their adjustment mode, the
// curve toggles and the extremes of the samples, with the range operations that choose the axis
// ranges. Plain data without any window or file, so the document, the command-line tool and
// the file loader share it.
class CCurveData
{
public:
    static constexpr std::uint32_t kCurrentFileVersion = 0x102;

    // Indexes into m_DataRange.
    enum EDataRange {
        kTimeMin, kTimeMax, kEgtMin, kEgtMax, kRpmMin, kRpmMax, kThrottleMax, kVoltageMax,
        kDataRangeCount
    };

    // Extends m_DataRange over the samples from `nFirst` on (from 0: starts from zeros), then
    // applies the floors that keep every axis from collapsing.
    void UpdateDataRange(std::size_t nFirst);
    // All five axes exactly on the data extremes.
    void SetAxesToDataRange();
    // Automatic ranges with margins (wider while recording) into the three given axes.
    void AutoScaleAxes(CAxis& time, CAxis& egt, CAxis& rpm) const;
    // While recording: widens the axes when the data left them or `nForce` is set. Returns 1
    // when the axes changed.
    int AxesExceeded(int nForce);
    // Brings the axes up to date before drawing. Returns true when a recording's axes widened.
    bool RefreshAxes(bool bSizeChanged);

    // Back to an empty document with the defaults of a new one.
    void ResetCurveData();

    std::uint32_t m_nFileVersion = kCurrentFileVersion;
    bool m_bLiveRecording = false;
    bool m_bHasCurve = false;
    // Stored in the file as 32-bit values and written back as read.
    std::int32_t m_bManualAxes = 0;
    CAxis m_TimeAxis;
    CAxis m_EgtAxis;
    CAxis m_RpmAxis;
    CAxis m_ThrottleAxis;
    CAxis m_VoltageAxis;
    std::int32_t m_bShowThrottle = 1;
    std::int32_t m_bShowVoltage = 1;
    std::array<std::int32_t, kDataRangeCount> m_DataRange{};
    std::vector<CEcuPacket> m_Samples;
};
