#pragma once

// Bit flags in int32 values.

#include <cstdint>

namespace Veltor {

class IntFlagBits {
public:
    // Every bit of flags is set in value.
    static constexpr bool HasFlags(int32_t value, int32_t flags) { return (value & flags) == flags; }
    // The flags toggled as a whole when HasFlags differs from on: for one bit
    // this sets or clears it; for several it flips all of them.
    static constexpr int32_t WithFlags(int32_t value, int32_t flags, bool on) {
        return HasFlags(value, flags) != on ? value ^ flags : value;
    }
};

} // namespace Veltor
