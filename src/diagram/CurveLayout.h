#pragma once
#include <QColor>

#include <array>
#include <cstdint>

// Colour and line thickness of the four curves (EGT, RPM, throttle, voltage), the same for every
// diagram. The application owns the user's choice; this is its shape and its defaults.
struct SCurveLayout {
    enum ECurve { kEgt, kRpm, kThrottle, kVoltage, kCurveCount };

    // 0x00BBGGRR: red, blue, black, green.
    std::array<std::uint32_t, kCurveCount> CurveColor{0x0000FF, 0xFF0000, 0x000000, 0x008000};
    // Points.
    std::array<float, kCurveCount> CurvePenThickness{0.3f, 0.3f, 0.3f, 0.3f};

    QColor Color(int nCurve) const
    {
        const std::uint32_t n = CurveColor[nCurve];
        return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
    }
    // The pen width in logical units (0.1 mm) of a curve, truncated.
    int PenWidth(int nCurve) const
    {
        return static_cast<int>(CurvePenThickness[nCurve] * 3.5277777f);
    }
};
