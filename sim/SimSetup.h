#pragma once
#include <array>
#include <cstdint>

// The ECU's setup block and the checksum that travels with it.
using CSimSetupBlock = std::array<std::uint8_t, 1024>;

// (48 + the sum of the 1024 bytes) modulo 65536; sent high byte first.
std::uint16_t SimSetupChecksum(const CSimSetupBlock& block);

// What a unit fresh from the factory holds: a recognisable, non-uniform block.
CSimSetupBlock DefaultSimSetupBlock();
