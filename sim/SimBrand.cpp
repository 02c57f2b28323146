/*
 * Looks up each brand's version answer and flash-mode start word in one table; a brand number
 * outside 0..kSimBrandCount-1 falls back to entry 0.
 */
#include "sim/SimBrand.h"

#include <algorithm>
#include <cstring>

namespace {

struct CBrandIdentity
{
    const char* pVersion; // exactly 16 characters
    const char* pStartWord;
};

constexpr CBrandIdentity kBrands[kSimBrandCount] = {
    {"TURBINE ECU 1.00", "kwelt"},
    {"MAVELTOR Vx.5.23", "kwelt"},
    {"Holvanek VxH2.07", "Tlosk"},
    {"DUNT-ECU VxD3.10", "Wendo"},
    {"MAVELTOR-BOX 4.1", "kwelt"},
};

const CBrandIdentity& Brand(int nBrand)
{
    return kBrands[nBrand >= 0 && nBrand < kSimBrandCount ? nBrand : 0];
}

} // namespace

std::array<std::uint8_t, 16> SimVersionAnswer(int nBrand)
{
    std::array<std::uint8_t, 16> answer;
    // Copies exactly 16 bytes with no terminator, so every version text in the table must be at
    // least 16 characters long.
    std::memcpy(answer.data(), Brand(nBrand).pVersion, answer.size());
    return answer;
}

std::string SimStartWord(int nBrand)
{
    return Brand(nBrand).pStartWord;
}
