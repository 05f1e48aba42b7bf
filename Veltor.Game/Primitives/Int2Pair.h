#pragma once

// Two int32 values: a point, offset or size of rendering and the user
// interface (corners of an IntRect, vertices of a Polygon). Sums, differences,
// products and negation wrap around (-fwrapv); divisions truncate toward zero
// and raise on a zero divisor or on -2147483648 / -1.

#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

struct IntRect;
struct Float2Vector;

struct Int2Pair {
    int32_t X = 0;
    int32_t Y = 0;

    static const Int2Pair Zero;

    constexpr Int2Pair() = default;
    constexpr Int2Pair(int32_t x, int32_t y) : X(x), Y(y) {}
    // Width to X, height to Y.
    explicit constexpr Int2Pair(Int2Size size) : X(size.Width), Y(size.Height) {}

    constexpr Int2Pair WithX(int32_t x) const { return {x, Y}; }
    constexpr Int2Pair WithY(int32_t y) const { return {X, y}; }

    Float2Vector ToFloat2Vector() const;

    friend constexpr Int2Pair operator+(Int2Pair a, Int2Pair b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Int2Pair operator+(Int2Pair a, Int2Size b) { return {a.X + b.Width, a.Y + b.Height}; }
    friend constexpr Int2Pair operator-(Int2Pair a, Int2Pair b) { return {a.X - b.X, a.Y - b.Y}; }
    // -(-2147483648) stays -2147483648.
    friend constexpr Int2Pair operator-(Int2Pair a) { return {-a.X, -a.Y}; }
    friend constexpr Int2Pair operator*(Int2Pair a, int32_t k) { return {a.X * k, a.Y * k}; }
    friend constexpr Int2Pair operator*(int32_t k, Int2Pair a) { return {a.X * k, a.Y * k}; }
    // X is checked and divided before Y.
    friend constexpr Int2Pair operator/(Int2Pair a, int32_t k) {
        int32_t x = Divide(a.X, k);
        return {x, Divide(a.Y, k)};
    }
    constexpr Int2Pair& operator+=(Int2Pair b) { return *this = *this + b; }
    constexpr Int2Pair& operator-=(Int2Pair b) { return *this = *this - b; }

    friend constexpr bool operator==(Int2Pair, Int2Pair) = default;

    constexpr int32_t GetHashCode() const { return X ^ Y; }

    // Each component's sign: -1, 0 or 1.
    constexpr Int2Pair Sign() const { return {(X > 0) - (X < 0), (Y > 0) - (Y < 0)}; }
    // OverflowError for a component of -2147483648 (X first).
    Int2Pair Abs() const;
    // X * X + Y * Y, wrapping.
    constexpr int32_t LengthSquared() const { return X * X + Y * Y; }
    // The floor square root of LengthSquared(); InvalidOperationError when
    // that sum wrapped negative (a component beyond 46340 in magnitude).
    int32_t Length() const;

    static constexpr int32_t Dot(Int2Pair a, Int2Pair b) { return a.X * b.X + a.Y * b.Y; }
    static constexpr Int2Pair Max(Int2Pair a, Int2Pair b) { return {a.X > b.X ? a.X : b.X, a.Y > b.Y ? a.Y : b.Y}; }
    static constexpr Int2Pair Min(Int2Pair a, Int2Pair b) { return {a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y}; }

    // Moved into r with its right and bottom edges included (unlike
    // IntRect::Contains); the maximum is applied first, so a rectangle of
    // negative extent gives its right or bottom edge.
    Int2Pair Clamp(const IntRect& r) const;

    // a + (b - a) * mul / div, wrapping, the quotient truncated.
    static constexpr int32_t Lerp(int32_t a, int32_t b, int32_t mul, int32_t div) {
        return a + Divide((b - a) * mul, div);
    }
    static constexpr Int2Pair Lerp(Int2Pair a, Int2Pair b, int32_t mul, int32_t div) {
        return a + ((b - a) * mul) / div;
    }

    static constexpr int32_t ReverseBytes(int32_t v) {
        return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(v)));
    }

    // "X,Y", which the typed loader reads back.
    std::string ToString() const;
};

inline constexpr Int2Pair Int2Pair::Zero{0, 0};

} // namespace Veltor

template <>
struct std::hash<Veltor::Int2Pair> {
    std::size_t operator()(Veltor::Int2Pair p) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(p.GetHashCode()));
    }
};
