/*
 * Parses a fixed-width display field in two passes. OnlyOf rejects any field holding a zero or a
 * disallowed character. Convert then skips leading spaces and lets std::from_chars read as far as
 * it can, and the result is checked against the maximum.
 */
#include "link/NumberField.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

bool OnlyOf(const char* pField, std::size_t nWidth, const char* pAllowed)
{
    for (std::size_t i = 0; i < nWidth; ++i)
        if (pField[i] == '\0' || !std::strchr(pAllowed, pField[i]))
            return false;
    return true;
}

template <typename T>
T Convert(const char* pField, std::size_t nWidth)
{
    const char* p = pField;
    const char* pEnd = pField + nWidth;
    while (p < pEnd && *p == ' ')
        ++p;
    T value{};
    // A field of only spaces leaves p at pEnd, so from_chars fails and the value is 0. For
    // example, " 12 " stops at the trailing space and gives 12.
    if (std::from_chars(p, pEnd, value).ec != std::errc{})
        return T{};
    return value;
}

} // namespace

int ParseIntField(const char* pField, std::size_t nWidth, int nFallback, int nMaximum)
{
    if (!OnlyOf(pField, nWidth, "0123456789 "))
        return nFallback;
    const long long nValue = Convert<long long>(pField, nWidth);
    return nValue > nMaximum ? nFallback : static_cast<int>(nValue);
}

double ParseRealField(const char* pField, std::size_t nWidth, double dFallback, double dMaximum)
{
    if (!OnlyOf(pField, nWidth, "0123456789 ."))
        return dFallback;
    const double dValue = Convert<double>(pField, nWidth);
    return dValue > dMaximum ? dFallback : dValue;
}
