#pragma once

// A point of the simulated world in world units (1024 to a cell). A point
// plus an Int3Offset is a point, a point minus a point is an offset. All
// arithmetic is componentwise and wraps around in 32 bits (the build uses
// -fwrapv), with fixed rounding, so every participant computes the same
// positions.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <ranges>
#include <string>

namespace Veltor {

struct Int3Position {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;

    constexpr Int3Position() noexcept = default;
    constexpr Int3Position(int32_t x, int32_t y, int32_t z) noexcept : X(x), Y(y), Z(z) {}
    constexpr Int3Position(WorldLength x, WorldLength y, WorldLength z) noexcept
        : X(x.Length), Y(y.Length), Z(z.Length) {}

    static const Int3Position Zero;

    // The vector from the origin to this point.
    constexpr Int3Offset ToOffset() const noexcept { return {X, Y, Z}; }

    constexpr Int3Position AddOffset(Int3Offset v) const noexcept { return {X + v.X, Y + v.Y, Z + v.Z}; }
    constexpr Int3Position SubtractOffset(Int3Offset v) const noexcept { return {X - v.X, Y - v.Y, Z - v.Z}; }
    constexpr Int3Offset Difference(Int3Position other) const noexcept {
        return {X - other.X, Y - other.Y, Z - other.Z};
    }

    friend constexpr Int3Position operator+(Int3Position p, Int3Offset v) noexcept { return p.AddOffset(v); }
    friend constexpr Int3Position operator-(Int3Position p, Int3Offset v) noexcept { return p.SubtractOffset(v); }
    friend constexpr Int3Offset operator-(Int3Position a, Int3Position b) noexcept { return a.Difference(b); }

    // a + (b - a) * mul / div, the offset scaled and divided in 32 bits.
    // DivideByZeroError for div == 0.
    static Int3Position Lerp(Int3Position a, Int3Position b, int32_t mul, int32_t div);
    // Per component a + low 32 bits of ((b - a) * mul / div), the difference
    // wrapping in 32 bits and the product in 64. DivideByZeroError for
    // div == 0; OverflowError when div == -1 and a product is the smallest
    // int64.
    static Int3Position Lerp(Int3Position a, Int3Position b, int64_t mul, int64_t div);
    // Lerp lifted on a parabolic arc of the given pitch: Z gains the arc's
    // exact height before truncation, clamped to the int32 range.
    // OverflowError when a product of the height passes 2^96 - 1.
    static Int3Position LerpQuadratic(Int3Position a, Int3Position b, TurnAngle pitch, int32_t mul, int32_t div);

    // The mean of the positions, walked once: sums in 64 bits, each divided
    // by the count with truncation toward zero. Zero for no positions.
    template <std::ranges::input_range Positions>
    static Int3Position Average(Positions&& positions);

    constexpr bool operator==(const Int3Position&) const noexcept = default;
    constexpr int32_t Hash() const noexcept { return X ^ Y ^ Z; }

    // "X,Y,Z": the commas are what the field loader splits on.
    std::string ToString() const;
};

inline constexpr Int3Position Int3Position::Zero{};

template <std::ranges::input_range Positions>
Int3Position Int3Position::Average(Positions&& positions) {
    int32_t count = 0;
    int64_t x = 0, y = 0, z = 0;
    for (const Int3Position& p : positions) {
        ++count;
        x += p.X;
        y += p.Y;
        z += p.Z;
    }
    if (count == 0) return Zero;
    return {static_cast<int32_t>(x / count), static_cast<int32_t>(y / count), static_cast<int32_t>(z / count)};
}

std::ostream& operator<<(std::ostream& out, const Int3Position& position);

} // namespace Veltor

template <>
struct std::hash<Veltor::Int3Position> : Veltor::MemberHash<Veltor::Int3Position> {};
