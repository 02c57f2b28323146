/*
 * Holds the fixed tables of curve colours and pen thicknesses that the layout lists offer.
 * Look-ups map a stored value back to its table index, and helpers convert colours and point sizes
 * for drawing.
 */
#include "layout/CurveStyles.h"

#include <algorithm>

const std::array<std::uint32_t, kCurveColorCount> kCurveColors = {
    0xFF0000, // blue
    0x0000FF, // red
    0x008000, // green
    0xF0F000, // turquoise
    0xC000C0, // purple
    0x80F080, // light green
    0xF08080, // light blue
    0x8080F0, // light red
    0x000000, // black
    0x808000, // cyan
    0xF080F0, // bright purple
    0x808080, // grey
    0xD0D0D0, // light grey
    0x308080, // brown
    0x00FFFF, // yellow
};

const std::array<SPenThickness, kPenThicknessCount> kPenThicknesses = {{
    {"0.3 pt", 0.3f},
    {"1.0 pt", 1.0f},
    {"1.5 pt", 1.5f},
    {"2.0 pt", 2.0f},
    {"2.5 pt", 2.5f},
    {"3.0 pt", 3.0f},
}};

QStringList CurveColorNames()
{
    // Splitting on ';' yields fifteen names, in the order of kCurveColors.
    return QStringLiteral("Blue;Red;Green;Turquoise;Purple;Light green;Light blue;Light red;"
                          "Black;Cyan;Bright purple;Grey;Light grey;Brown;Yellow")
        .split(QLatin1Char(';'));
}

int CurveColorIndex(std::uint32_t nColor)
{
    const auto it = std::find(kCurveColors.begin(), kCurveColors.end(), nColor);
    return it == kCurveColors.end() ? 0 : int(it - kCurveColors.begin());
}

QColor ColorFromColorRef(std::uint32_t nColor)
{
    // The low byte is red and the high byte blue: 0x0000FF gives QColor(255, 0, 0), the "red"
    // entry.
    return QColor(nColor & 0xFF, (nColor >> 8) & 0xFF, (nColor >> 16) & 0xFF);
}

int PenThicknessIndex(float fPoints)
{
    // This is an exact float comparison; values taken from the table itself always match.
    const auto isThis = [fPoints](const SPenThickness& t) { return t.fPoints == fPoints; };
    const auto it = std::find_if(kPenThicknesses.begin(), kPenThicknesses.end(), isThis);
    return it == kPenThicknesses.end() ? 0 : int(it - kPenThicknesses.begin());
}

int PenThicknessPixels(float fPoints, int nDpiY)
{
    // At 96 dpi, 2.5 pt gives about 3.33, truncated to 3 px; 0.3 pt gives 0.4, truncated to 0 and
    // raised to 1.
    return std::max(static_cast<int>(fPoints / 72.0 * nDpiY), 1);
}
