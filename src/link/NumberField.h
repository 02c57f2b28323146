#pragma once
#include <cstddef>

// Fixed-width number fields of the ECU display. A field holding any character other than
// digits and spaces (integers) or digits, spaces and '.' (reals) gives the fallback, and so does
// a value above the maximum. Conversion skips leading spaces and stops at the first character
// that does not fit; a field of spaces is 0. Independent of the process locale.
int ParseIntField(const char* pField, std::size_t nWidth, int nFallback, int nMaximum);
double ParseRealField(const char* pField, std::size_t nWidth, double dFallback, double dMaximum);
