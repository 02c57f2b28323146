#include "sim/RunProfile.h"

#include <algorithm>
#include <cmath>

namespace {

using EVoltage = CSimFrameValues::EVoltage;

// Phases of the run, in seconds from its start.
constexpr double kStartBegins = 3.0;
constexpr double kIdleBegins = 18.0;
constexpr double kStepsBegin = 30.0;
constexpr double kStepLength = 8.0;
constexpr int kThrottleSteps[] = {25, 50, 75, 100, 50};
constexpr double kCoolDownBegins = kStepsBegin + 5 * kStepLength; // 70 s

constexpr double kAmbientEgt = 22.0;
constexpr double kIdleRpm = 38000.0;
constexpr double kFullRpm = 121000.0;

double Ramp(double dFrom, double dTo, double dFraction)
{
    return dFrom + (dTo - dFrom) * std::clamp(dFraction, 0.0, 1.0);
}

// Approaches `dTarget` from `dFrom` with the time constant `dTau` (first-order lag).
double Settle(double dFrom, double dTarget, double dSeconds, double dTau)
{
    return dTarget + (dFrom - dTarget) * std::exp(-dSeconds / dTau);
}

// A small deterministic wobble, so that steady phases still look alive.
double Wobble(double dSeconds, double dAmplitude)
{
    return dAmplitude * (0.6 * std::sin(dSeconds * 2.3) + 0.4 * std::sin(dSeconds * 5.9));
}

int ThrottleAt(double t)
{
    if (t < kStepsBegin || t >= kCoolDownBegins)
        return 0;
    return kThrottleSteps[static_cast<int>((t - kStepsBegin) / kStepLength)];
}

double RpmFor(int nThrottle)
{
    return kIdleRpm + (kFullRpm - kIdleRpm) * nThrottle / 100.0;
}

double EgtFor(int nThrottle)
{
    return 560.0 + 1.1 * nThrottle;
}

// Speed and EGT while the throttle steps: each step settles from where the previous one ended.
void SteppedState(double t, double& dRpm, double& dEgt)
{
    double dRpmNow = kIdleRpm;
    double dEgtNow = EgtFor(0);
    double dStepStart = kStepsBegin;
    for (int nStep : kThrottleSteps) {
        const double dInStep = std::min(t, dStepStart + kStepLength) - dStepStart;
        dRpmNow = Settle(dRpmNow, RpmFor(nStep), dInStep, 0.9);
        dEgtNow = Settle(dEgtNow, EgtFor(nStep), dInStep, 1.6);
        dStepStart += kStepLength;
        if (t < dStepStart)
            break;
    }
    dRpm = dRpmNow;
    dEgt = dEgtNow;
}

} // namespace

CSimFrameValues CRunProfile::ValuesAt(int nFrame, int nMs) const
{
    if (m_eProfile == ESimProfile::Script) {
        const auto& frames = ScriptFrames();
        return frames[static_cast<std::size_t>(nFrame) % frames.size()];
    }
    return RunValuesAt(nMs);
}

CSimFrameValues CRunProfile::RunValuesAt(int nMs)
{
    const double t = (nMs % kRunLengthMs) / 1000.0;
    double dRpm = 0;
    double dEgt = kAmbientEgt;
    double dUb = 12.4;
    double dPump = 0;
    bool bStarting = false;

    if (t < kStartBegins) {
        // Standing by, cold.
    } else if (t < kIdleBegins) {
        // Starter spins up, ignition, the flame heats up fast with a brief hot peak, then the
        // turbine accelerates to idle on its own.
        bStarting = true;
        const double s = t - kStartBegins;
        dRpm = s < 5 ? Ramp(0, 9000, s / 5) : Ramp(9000, kIdleRpm, (s - 5) / 10);
        if (s > 3) {
            const double dPeak = 1030.0;
            dEgt = s < 7 ? Ramp(kAmbientEgt, dPeak, (s - 3) / 4)
                         : Settle(dPeak, EgtFor(0), s - 7, 2.5);
        }
        dUb = s < 8 ? 11.3 : 12.1;
        dPump = s < 4 ? 0 : Ramp(0.4, 1.1, (s - 4) / 11);
    } else if (t < kCoolDownBegins) {
        if (t < kStepsBegin) {
            dRpm = kIdleRpm;
            dEgt = EgtFor(0);
        } else {
            SteppedState(t, dRpm, dEgt);
        }
        dRpm += Wobble(t, 300);
        dEgt += Wobble(t + 1.7, 4);
        dUb = 12.2 + Wobble(t, 0.05);
        dPump = 1.1 + 10.6 * std::pow((dRpm - kIdleRpm) / (kFullRpm - kIdleRpm), 1.6);
    } else {
        // Fuel off: the shaft runs down, the starter keeps it turning slowly while the engine
        // cools, the pump stands.
        const double s = t - kCoolDownBegins;
        double dRpmOff = 0;
        double dEgtOff = 0;
        SteppedState(kCoolDownBegins, dRpmOff, dEgtOff);
        dRpm = s < 8 ? std::max(Settle(dRpmOff, 0, s, 2.0), 5000.0) : (s < 17 ? 5000.0 : 0.0);
        dEgt = Settle(dEgtOff, 80.0, s, 4.0);
        dUb = s < 17 ? 11.8 : 12.3;
        dPump = 0;
    }

    CSimFrameValues values;
    values.m_nEgt = static_cast<int>(std::lround(dEgt));
    values.m_bGasLabel = bStarting;
    values.m_Throttle = ThrottleChars(ThrottleAt(t));
    values.m_nRpm = static_cast<int>(std::lround(std::max(dRpm, 0.0) / 100)) * 100;
    // The lower row shows the battery for a while, then a pump voltage (FP while the pump runs,
    // EX while it stands), and so on.
    if ((nMs / kVoltageShowMs) % 2 == 0) {
        values.m_eVoltage = EVoltage::Ub;
        values.m_nMillivolts = static_cast<int>(std::lround(dUb * 10)) * 100;
    } else {
        values.m_eVoltage = dPump > 0 ? EVoltage::Fp : EVoltage::Ex;
        values.m_nMillivolts = static_cast<int>(std::lround(dPump * 100)) * 10;
    }
    return values;
}

const std::vector<CSimFrameValues>& CRunProfile::ScriptFrames()
{
    static const std::vector<CSimFrameValues> frames = [] {
        CSimFrameValues first;
        first.m_nEgt = 650;
        first.m_Throttle = ThrottleChars(75);
        first.m_nRpm = 112500;
        first.m_eVoltage = EVoltage::Ub;
        first.m_nMillivolts = 12100;

        CSimFrameValues hot = first;
        hot.m_nEgt = 1020;
        hot.m_Throttle = ThrottleChars(100);
        hot.m_nRpm = 121000;
        hot.m_eVoltage = EVoltage::Fp;
        hot.m_nMillivolts = 12340;

        CSimFrameValues starting;
        starting.m_nEgt = 85;
        starting.m_bGasLabel = true;
        starting.m_Throttle = ThrottleChars(0);
        starting.m_nRpm = 9500;
        starting.m_eVoltage = EVoltage::Fp;
        starting.m_nMillivolts = 2340;

        CSimFrameValues coolDown = starting;
        coolDown.m_nEgt = 310;
        coolDown.m_bGasLabel = false;
        coolDown.m_nRpm = 5000;
        coolDown.m_eVoltage = EVoltage::Ex;
        coolDown.m_nMillivolts = 2340;
        return std::vector<CSimFrameValues>{first, hot, starting, coolDown};
    }();
    return frames;
}
