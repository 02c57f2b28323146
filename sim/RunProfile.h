#pragma once
#include "sim/SimFrame.h"
#include "sim/SimOptions.h"

#include <vector>

// What the ECU's display shows over time. The run profile loops through a whole turbine run;
// the script profile cycles through ScriptFrames() one frame at a time.
class CRunProfile
{
public:
    static constexpr int kRunLengthMs = 90000;
    static constexpr int kVoltageShowMs = 2000; // how long the lower row keeps one voltage

    explicit CRunProfile(ESimProfile eProfile) : m_eProfile(eProfile) {}

    // Values of frame number `nFrame`, shown `nMs` after the start.
    CSimFrameValues ValuesAt(int nFrame, int nMs) const;

    // The fixed cycle of the script profile: a 3-digit EGT with battery voltage, a 4-digit EGT
    // with a pump voltage above 10 V, the "GAS" label with a pump voltage below 10 V, and the
    // "EX" pump label.
    static const std::vector<CSimFrameValues>& ScriptFrames();

private:
    static CSimFrameValues RunValuesAt(int nMs);

    ESimProfile m_eProfile;
};
