#pragma once

// Small tests of the impact cases' surface that the controller keeps beside
// its checks.

#include <cstdint>

namespace Veltor::Yarv2 {

class ScenarioChecks {
public:
    ScenarioChecks() = delete;

    struct Triple {
        constexpr Triple(int32_t first, int32_t second, bool flag) : First(first), Second(second), Flag(flag) {}
        const int32_t First;
        const int32_t Second;
        const bool Flag;
    };

    static constexpr bool IsSet(uint8_t value) noexcept { return value != 0; }
    // False when b lies outside [0, a); otherwise whether d < e or c + f
    // (wrapping in 32 bits, as all simulation sums do) reaches a.
    static constexpr bool InWindow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) noexcept {
        if (b < 0 || b >= a) return false;
        return d < e || static_cast<int32_t>(static_cast<uint32_t>(c) + static_cast<uint32_t>(f)) >= a;
    }
};

} // namespace Veltor::Yarv2
