/*
 * Checks the curve colour and pen thickness tables: names and values at known slots, lookups that
 * need an exact match and otherwise fall back to the first entry, and the conversion of a
 * thickness to whole pixels.
 */
#include "layout/CurveStyles.h"

#include <gtest/gtest.h>

TEST(CurveColors, NamesMatchTheTable)
{
    const QStringList names = CurveColorNames();
    ASSERT_EQ(names.size(), kCurveColorCount);
    EXPECT_EQ(names.front(), "Blue");
    EXPECT_EQ(names[7], "Light red");
    EXPECT_EQ(names.back(), "Yellow");
    EXPECT_EQ(ColorFromColorRef(kCurveColors[0]), QColor(0, 0, 255));
    EXPECT_EQ(ColorFromColorRef(kCurveColors[13]), QColor(128, 128, 48));
}

TEST(CurveColors, LookupIsExactElseBlue)
{
    for (int i = 0; i < kCurveColorCount; ++i)
        EXPECT_EQ(CurveColorIndex(kCurveColors[i]), i);
    // Colours keep red in the lowest byte; a near miss, or a value with the top byte set, finds no
    // entry and falls back to index 0, the blue one.
    const struct {
        std::uint32_t nColor;
        int nIndex;
    } cases[] = {
        {0x0000FF, 1},     // red, the EGT default
        {0x008000, 2},     // green, the voltage default
        {0x0000FE, 0},     // one step off red
        {0xFF0000FF, 0},   // red with a stray high byte
        {0x123456, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurveColorIndex(c.nColor), c.nIndex) << std::hex << c.nColor;
}

TEST(PenThicknesses, LookupIsExactElseTheFirst)
{
    for (int i = 0; i < kPenThicknessCount; ++i)
        EXPECT_EQ(PenThicknessIndex(kPenThicknesses[i].fPoints), i);
    EXPECT_EQ(PenThicknessIndex(static_cast<float>(2.5)), 4); // as read back from "2.5"
    for (float fOther : {0.7f, 0.0f, -1.0f, 3.5f, 1.0001f})
        EXPECT_EQ(PenThicknessIndex(fOther), 0) << fOther;
}

TEST(PenThicknesses, PixelHeightTruncatedAtLeastOne)
{
    // Results are truncated and kept to at least one pixel, so doubling the resolution does not
    // always double them: slot 3 gives 2 at 96 and 5 at 192.
    const int k96[kPenThicknessCount] = {1, 1, 2, 2, 3, 4};
    const int k192[kPenThicknessCount] = {1, 2, 4, 5, 6, 8};
    for (int i = 0; i < kPenThicknessCount; ++i) {
        EXPECT_EQ(PenThicknessPixels(kPenThicknesses[i].fPoints, 96), k96[i]) << i;
        EXPECT_EQ(PenThicknessPixels(kPenThicknesses[i].fPoints, 192), k192[i]) << i;
    }
}
