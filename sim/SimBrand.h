#pragma once
#include <array>
#include <cstdint>
#include <string>

// How each brand variant of the ECU identifies itself and enters its flash mode.
// Brand 0 stands for a unit whose version text carries none of the known markers.
constexpr int kSimBrandCount = 5;

// The 16-byte answer to ESC 'I'.
std::array<std::uint8_t, 16> SimVersionAnswer(int nBrand);

// The word that, after ESC 'B', erases the firmware and starts the flash mode. The unrecognised
// unit takes the word of the original brand.
std::string SimStartWord(int nBrand);
