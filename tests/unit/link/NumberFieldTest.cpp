// Fixed-width number fields of the display: what converts, what falls back, and that the
// process locale plays no part.
#include "link/NumberField.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <limits>
#include <string>

namespace {

// Both fallbacks differ from every converted value in the tables, so a fallback can't pass for a
// conversion.
constexpr int kIntFallback = 77;
constexpr double kRealFallback = 1.5;

struct SIntCase {
    std::string field;
    int nMaximum;
    int nExpected;
};

// Leading spaces are skipped and an all-space field is 0. An inner space ends the number. A sign,
// point, NUL, byte with bit 7 set, letter, value above nMaximum, or value too large for 32 bits
// gives the fallback.
const SIntCase kIntCases[] = {
    {"650", INT_MAX, 650},
    {" 75", INT_MAX, 75},
    {"  5", INT_MAX, 5},
    {"0650", INT_MAX, 650},
    {"   ", INT_MAX, 0},                       // a field of spaces is 0
    {"1 2", INT_MAX, 1},                       // conversion stops at the inner space
    {"6A0", INT_MAX, kIntFallback},
    {"-50", INT_MAX, kIntFallback},
    {"+50", INT_MAX, kIntFallback},
    {"6.5", INT_MAX, kIntFallback},            // no point in an integer field
    {std::string("6\0" "5", 3), INT_MAX, kIntFallback},
    {"\xB6" "50", INT_MAX, kIntFallback},
    {"999", 999, 999},                         // the maximum itself is taken
    {"1000", 999, kIntFallback},
    {"9999999999", INT_MAX, kIntFallback},     // beyond 32 bits
};

class IntFieldTest : public ::testing::TestWithParam<SIntCase>
{
};

struct SRealCase {
    std::string field;
    double dMaximum;
    double dExpected;
};

// An infinite maximum means any value is accepted.
constexpr double kNoMaximum = std::numeric_limits<double>::infinity();

// One point is allowed and an empty number is 0. A second point or inner space ends the number. A
// comma, exponent, sign or trailing letter within the width gives the fallback, as does any value
// above the maximum.
const SRealCase kRealCases[] = {
    {"12.1", 19.0, 12.1},
    {" 2.3", 19.0, 2.3},
    {"12.34", 19.0, 12.34},
    {"  .5", 19.0, 0.5},
    {"   7", 19.0, 7.0},
    {"    ", 19.0, 0.0},
    {"   .", 19.0, 0.0},                      // a lone point converts to nothing
    {"1 .5", 19.0, 1.0},
    {"1.2.3", 19.0, 1.2},                     // conversion stops at the second point
    {"19.0", 19.0, 19.0},
    {"19.01", 19.0, kRealFallback},
    {"12,1", 19.0, kRealFallback},
    {"1e1", 19.0, kRealFallback},
    {"-1.0", 19.0, kRealFallback},
    {"12.1V", 19.0, kRealFallback},
    {"99999", kNoMaximum, 99999.0},
};

class RealFieldTest : public ::testing::TestWithParam<SRealCase>
{
};

} // namespace

TEST_P(IntFieldTest, ConvertsOrFallsBack)
{
    const SIntCase& c = GetParam();
    EXPECT_EQ(ParseIntField(c.field.data(), c.field.size(), kIntFallback, c.nMaximum), c.nExpected)
        << "[" << c.field << "]";
}

INSTANTIATE_TEST_SUITE_P(Fields, IntFieldTest, ::testing::ValuesIn(kIntCases));

TEST_P(RealFieldTest, ConvertsOrFallsBack)
{
    const SRealCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ParseRealField(c.field.data(), c.field.size(), kRealFallback, c.dMaximum),
                     c.dExpected)
        << "[" << c.field << "]";
}

INSTANTIATE_TEST_SUITE_P(Fields, RealFieldTest, ::testing::ValuesIn(kRealCases));

TEST(NumberFieldTest, ReadsOnlyItsWidth)
{
    // Only the given width is read. "12.1V" with width 4 stops before the 'V', which would
    // otherwise cause the fallback.
    EXPECT_EQ(ParseIntField("12345", 3, kIntFallback, INT_MAX), 123);
    EXPECT_DOUBLE_EQ(ParseRealField("12.1V", 4, kRealFallback, 19.0), 12.1);
}

TEST(NumberFieldTest, PointIsTheDecimalSeparatorInAnyLocale)
{
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* pComma = nullptr;
    for (const char* pName : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if ((pComma = std::setlocale(LC_NUMERIC, pName)))
            break;
    if (!pComma)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    const double dValue = ParseRealField("12.1", 4, kRealFallback, 19.0);
    const double dWithComma = ParseRealField("12,1", 4, kRealFallback, 19.0);
    // The previous locale is restored before the checks, so later tests run under the original
    // numeric locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_DOUBLE_EQ(dValue, 12.1);
    EXPECT_DOUBLE_EQ(dWithComma, kRealFallback);
}
