/*
 * Truncates the steady clock's milliseconds to 32 bits, which gives the wrapping tick.
 */
#include "platform/Ticks.h"

#include <chrono>

std::uint32_t GetTickCount32()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
