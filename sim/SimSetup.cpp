/*
 * Builds the default setup block and its 16-bit checksum, which wraps modulo 65536 through the
 * cast.
 */
#include "sim/SimSetup.h"

#include <cstring>
#include <numeric>

std::uint16_t SimSetupChecksum(const CSimSetupBlock& block)
{
    return static_cast<std::uint16_t>(std::accumulate(block.begin(), block.end(), 48u));
}

CSimSetupBlock DefaultSimSetupBlock()
{
    CSimSetupBlock block;
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>((i * 37 + i / 64 * 11 + 5) & 0xFF);
    static constexpr char kName[] = "SIMULATED TURBINE";
    std::memcpy(block.data(), kName, sizeof kName - 1);
    return block;
}
