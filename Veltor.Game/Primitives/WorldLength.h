#pragma once

// A distance of the simulated world in world units, 1024 to a cell. Any
// int32 is a length, negative ones included; arithmetic wraps around (the
// build uses -fwrapv) except division, which checks the cases C++ leaves
// undefined. Its text is whole cells, the letter c and the remaining units:
// 1536 units is "1c512".

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Veltor {

class MtRandom;

struct WorldLength {
    int32_t Length = 0;

    constexpr WorldLength() noexcept = default;
    explicit constexpr WorldLength(int32_t units) noexcept : Length(units) {}

    static const WorldLength Zero;
    static const WorldLength MaxValue;

    // cells * 1024, wrapping.
    static constexpr WorldLength FromCells(int32_t cells) noexcept { return WorldLength(cells * 1024); }

    // Formed in 64 bits, so it never overflows.
    constexpr int64_t LengthSquared() const noexcept { return static_cast<int64_t>(Length) * Length; }

    friend constexpr WorldLength operator+(WorldLength a, WorldLength b) noexcept {
        return WorldLength(a.Length + b.Length);
    }
    friend constexpr WorldLength operator-(WorldLength a, WorldLength b) noexcept {
        return WorldLength(a.Length - b.Length);
    }
    friend constexpr WorldLength operator-(WorldLength a) noexcept { return WorldLength(-a.Length); }
    friend constexpr WorldLength operator*(WorldLength a, int32_t k) noexcept { return WorldLength(a.Length * k); }
    friend constexpr WorldLength operator*(int32_t k, WorldLength a) noexcept { return WorldLength(k * a.Length); }
    // Truncated toward zero. DivideByZeroError for k == 0, OverflowError for
    // the smallest length divided by -1.
    friend constexpr WorldLength operator/(WorldLength a, int32_t k) { return WorldLength(Divide(a.Length, k)); }

    constexpr auto operator<=>(const WorldLength&) const noexcept = default;
    constexpr int32_t CompareTo(WorldLength other) const noexcept {
        return Length < other.Length ? -1 : Length > other.Length ? 1 : 0;
    }
    constexpr int32_t Hash() const noexcept { return Length; }

    // The mean of `samples` draws, each (random.Next() & 2047) - 1024, summed
    // in int32 and divided with truncation: a bell-shaped spread within a
    // cell of 0. Draws exactly `samples` values (none when it is not
    // positive), as the shared random sequence of the match requires.
    // DivideByZeroError for 0 samples.
    static WorldLength FromRandomSamples(MtRandom& random, int32_t samples);

    // Reads "units" or "cells c units" (each an int32 with optional white
    // space and sign; an upper-case C separates too). A negative cells part,
    // "-0" included, subtracts the units: "-0c512" is -512 and "1c-5" is
    // 1019. Bad text gives false and a zero result; never raises.
    static bool TryParse(std::string_view text, WorldLength& result);

    // "1c512", "-0c512", "0c0". The smallest int32 prints as "-2097152c0",
    // which TryParse reads back.
    std::string ToString() const;
};

inline constexpr WorldLength WorldLength::Zero{};
inline constexpr WorldLength WorldLength::MaxValue{2147483647};

std::ostream& operator<<(std::ostream& out, const WorldLength& length);

} // namespace Veltor

template <>
struct std::hash<Veltor::WorldLength> : Veltor::MemberHash<Veltor::WorldLength> {};
