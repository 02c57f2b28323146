#pragma once
#include <cctype>
#include <string>

// A table row's description as a test name: letters and digits kept, everything else '_'.
inline std::string CaseName(const char* pDescription)
{
    std::string name;
    for (const char* p = pDescription; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}
