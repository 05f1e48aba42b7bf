#pragma once

// The fixed tables of the implode format in one place: the compact code
// tables of the literal (256), length (16) and distance (64) codes, and the
// base value and extra-bit count of each length code.
//
// These are tables of our own with the format's shape (complete canonical
// codes, an end-of-stream length of 519). The format's published values go
// here, and only here; until they do, the decoder reads what the matching
// test encoder writes, not archives made by other tools.

#include <array>
#include <cstdint>

namespace Veltor::Common::ImplodeTables {

// 16 literals of 5 bits, 64 of 8, 80 of 9, 96 of 10.
inline constexpr std::array<uint8_t, 16> Literals = {0xF5, 0xF8, 0xF8, 0xF8, 0xF8, 0xF9, 0xF9, 0xF9,
                                                     0xF9, 0xF9, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA};
// 2 of 2 bits, 4 of 4, 6 of 5, 4 of 6.
inline constexpr std::array<uint8_t, 4> Lengths = {0x12, 0x34, 0x55, 0x36};
// 4 of 4 bits, 36 of 6, 24 of 7.
inline constexpr std::array<uint8_t, 6> Distances = {0x34, 0xF6, 0xF6, 0x36, 0xF7, 0x77};

inline constexpr std::array<int16_t, 16> LengthBase = {2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 17, 25, 41, 73, 137, 265};
inline constexpr std::array<uint8_t, 16> LengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8};

inline constexpr int32_t EndOfStreamLength = 519;

} // namespace Veltor::Common::ImplodeTables
