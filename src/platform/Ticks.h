#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 like the ECU protocols expect: always
// compare ticks by unsigned difference, never by order.
std::uint32_t GetTickCount32();

// Milliseconds from `start` to now, correct across the wrap.
inline std::uint32_t TicksSince(std::uint32_t start) { return GetTickCount32() - start; }
