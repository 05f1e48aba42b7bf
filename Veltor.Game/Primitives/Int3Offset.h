#pragma once

// A vector of the simulated world in world units (1024 to a cell): the
// difference of two Int3Position values. Arithmetic is componentwise and
// wraps around in 32 bits (the build uses -fwrapv); division checks the
// cases C++ leaves undefined. Lengths square in 64 bits.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

class IntRotation;
class MtRandom;
struct Int4x4;

struct Int3Offset {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;

    // (0, 0, 0).
    static const Int3Offset Zero;

    constexpr Int3Offset() noexcept = default;
    constexpr Int3Offset(int32_t x, int32_t y, int32_t z) noexcept : X(x), Y(y), Z(z) {}
    constexpr Int3Offset(WorldLength x, WorldLength y, WorldLength z) noexcept
        : X(x.Length), Y(y.Length), Z(z.Length) {}

    // (X, Y, 0): X and then Y drawn by WorldLength::FromRandomSamples.
    // DivideByZeroError for 0 samples.
    static Int3Offset FromRandomSamples(MtRandom& random, int32_t samples);

    constexpr Int3Offset Add(Int3Offset other) const noexcept { return {X + other.X, Y + other.Y, Z + other.Z}; }
    constexpr Int3Offset Subtract(Int3Offset other) const noexcept { return {X - other.X, Y - other.Y, Z - other.Z}; }
    constexpr Int3Offset Negate() const noexcept { return {-X, -Y, -Z}; }
    constexpr Int3Offset Scale(int32_t k) const noexcept { return {X * k, Y * k, Z * k}; }
    // Each component truncated toward zero. DivideByZeroError for k == 0,
    // OverflowError when k == -1 and a component is the smallest int32.
    constexpr Int3Offset Divide(int32_t k) const {
        return {Veltor::Divide(X, k), Veltor::Divide(Y, k), Veltor::Divide(Z, k)};
    }
    // 32-bit products and sum, wrapping.
    static constexpr int32_t Dot(Int3Offset a, Int3Offset b) noexcept { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

    friend constexpr Int3Offset operator+(Int3Offset a, Int3Offset b) noexcept { return a.Add(b); }
    friend constexpr Int3Offset operator-(Int3Offset a, Int3Offset b) noexcept { return a.Subtract(b); }
    friend constexpr Int3Offset operator-(Int3Offset v) noexcept { return v.Negate(); }
    friend constexpr Int3Offset operator*(Int3Offset v, int32_t k) noexcept { return v.Scale(k); }
    friend constexpr Int3Offset operator*(int32_t k, Int3Offset v) noexcept { return v.Scale(k); }
    friend constexpr Int3Offset operator/(Int3Offset v, int32_t k) { return v.Divide(k); }

    // Each component is widened before it is squared. The sum of three
    // squares can still pass the int64 range when all three components lie
    // beyond about 1.75e9; it then wraps, as it always has.
    constexpr int64_t LengthSquared() const noexcept { return Square(X) + Square(Y) + Square(Z); }
    constexpr int64_t HorizontalLengthSquared() const noexcept { return Square(X) + Square(Y); }
    constexpr int64_t VerticalLengthSquared() const noexcept { return Square(Z); }
    // Floor square roots, taken as int32.
    int32_t Length() const;
    int32_t HorizontalLength() const;
    int32_t VerticalLength() const;

    // The direction in the ground plane: ArcTan(-Y, X) less a quarter turn,
    // so (0, -1) faces 0 and (1, 0) faces 768. A zero vector faces 0; a
    // purely vertical one faces 768.
    TurnAngle Yaw() const;

    // a + (b - a) * mul / div. DivideByZeroError for div == 0.
    static Int3Offset Lerp(Int3Offset a, Int3Offset b, int32_t mul, int32_t div);
    // Lerp lifted on a parabolic arc of the given pitch: Z gains the arc's
    // height truncated toward zero. OverflowError when a product of the
    // height passes 2^96 - 1 or the truncated height does not fit int32.
    static Int3Offset LerpQuadratic(Int3Offset a, Int3Offset b, TurnAngle pitch, int32_t mul, int32_t div);

    // Turned by the rotation's matrix.
    Int3Offset Rotate(const IntRotation& rotation) const;
    // Turned by m, read by columns and divided by its scale m15: X' is
    // (m0 X + m4 Y + m8 Z) / m15, Y' and Z' likewise with m1, m5, m9 and
    // m2, m6, m10. Sums of 64-bit products (wrapping), quotients truncated
    // toward zero and cut to 32 bits. DivideByZeroError for m15 == 0,
    // OverflowError when m15 == -1 and a sum is the smallest int64.
    Int3Offset Rotate(const Int4x4& m) const;

    constexpr bool operator==(const Int3Offset&) const noexcept = default;
    constexpr int32_t Hash() const noexcept { return X ^ Y ^ Z; }

    // "X,Y,Z": the commas are what the field loader splits on.
    std::string ToString() const;

private:
    static constexpr int64_t Square(int32_t value) noexcept {
        return static_cast<int64_t>(value) * static_cast<int64_t>(value);
    }
};

inline constexpr Int3Offset Int3Offset::Zero{};

std::ostream& operator<<(std::ostream& out, const Int3Offset& offset);

namespace Detail {

// How the arc height of a quadratic interpolation joins the height z of the
// straight-line point.
enum class ArcHeightJoin {
    // z + height exactly, clamped to the int32 range, then truncated.
    AddThenTruncate,
    // z + the height truncated toward zero (OverflowError when that does not
    // fit int32), wrapping.
    TruncateThenAdd,
};

// The height of the arc over `span` at mul / div with the given pitch,
// len * tan(pitch) * mul * (div - mul) / (1024 * div * div) as an exact
// rational, joined to z. len is the floor length of span; div - mul wraps in
// int32. OverflowError when a product passes 2^96 - 1. div must not be 0.
int32_t JoinArcHeight(int32_t z, Int3Offset span, TurnAngle pitch, int32_t mul, int32_t div, ArcHeightJoin join);

} // namespace Detail

} // namespace Veltor

template <>
struct std::hash<Veltor::Int3Offset> : Veltor::MemberHash<Veltor::Int3Offset> {};
