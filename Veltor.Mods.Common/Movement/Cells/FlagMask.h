#pragma once

// Subset tests on the flag masks of cells and movement: whether a set holds
// every bit of a required mask (any set holds the empty mask).

#include <cstdint>

namespace Veltor::Common::FlagMask {

constexpr bool HasAll(uint8_t set, uint8_t required) noexcept { return (required & ~set & 0xFF) == 0; }
constexpr bool HasAllInt(int32_t set, int32_t required) noexcept { return (required & ~set) == 0; }

} // namespace Veltor::Common::FlagMask
