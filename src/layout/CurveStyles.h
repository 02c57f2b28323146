#pragma once
#include <QColor>
#include <QStringList>

#include <array>
#include <cstdint>

// The colours and line thicknesses a curve can have, as the curve layout lists offer them.
// Colours are stored as 32-bit values 0x00BBGGRR.

constexpr int kCurveColorCount = 15;
extern const std::array<std::uint32_t, kCurveColorCount> kCurveColors;

// The names of kCurveColors, in the same order.
QStringList CurveColorNames();
// The entry with exactly this colour, or 0 (blue) for a colour not in the table.
int CurveColorIndex(std::uint32_t nColor);
QColor ColorFromColorRef(std::uint32_t nColor);

struct SPenThickness {
    const char* pLabel;
    float fPoints;
};

constexpr int kPenThicknessCount = 6;
extern const std::array<SPenThickness, kPenThicknessCount> kPenThicknesses;

// The first entry of exactly this thickness, or 0 ("0.3 pt") for any other value.
int PenThicknessIndex(float fPoints);
// How many pixels high a line of `fPoints` is drawn on a device of `nDpiY` pixels per inch:
// truncated, at least 1.
int PenThicknessPixels(float fPoints, int nDpiY);
