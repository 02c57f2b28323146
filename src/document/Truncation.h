#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Real-to-integer conversion as the diagram uses it everywhere: toward zero. Values beyond the
// 32-bit range saturate and NaN gives 0, so ranges from damaged files cannot cause undefined
// behaviour; every value inside the range converts exactly like a plain cast.
inline std::int32_t TruncToInt32(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

inline std::int32_t ClampToInt32(std::int64_t n)
{
    if (n > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (n < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(n);
}
