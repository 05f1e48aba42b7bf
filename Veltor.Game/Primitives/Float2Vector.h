#pragma once

// Single-precision 2D vector of rendering, audio and the user interface; the
// simulation never uses it. Each operation rounds on its own (the build
// forbids fused multiply-adds), so results are the same on every platform.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int2Size.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

// The hash of one float: its bit pattern, except that both zeros hash to 0
// and every NaN to 0x7F800000, so values that compare equal hash alike.
constexpr int32_t FloatHashCode(float value) {
    auto bits = std::bit_cast<int32_t>(value);
    if (((bits - 1) & 0x7FFFFFFF) >= 0x7F800000) bits &= 0x7F800000;
    return bits;
}

struct Float2Vector {
    float X = 0;
    float Y = 0;

    static const Float2Vector Zero;

    constexpr Float2Vector() = default;
    constexpr Float2Vector(float x, float y) : X(x), Y(y) {}
    // Each int32 to the nearest float.
    constexpr Float2Vector(Int2Pair p) : X(static_cast<float>(p.X)), Y(static_cast<float>(p.Y)) {}
    explicit constexpr Float2Vector(Int2Size s) : X(static_cast<float>(s.Width)), Y(static_cast<float>(s.Height)) {}

    friend constexpr Float2Vector operator+(Float2Vector a, Float2Vector b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Float2Vector operator-(Float2Vector a, Float2Vector b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Float2Vector operator-(Float2Vector a) { return {-a.X, -a.Y}; }
    friend constexpr Float2Vector operator*(Float2Vector a, Float2Vector b) { return {a.X * b.X, a.Y * b.Y}; }
    friend constexpr Float2Vector operator/(Float2Vector a, Float2Vector b) { return {a.X / b.X, a.Y / b.Y}; }
    friend constexpr Float2Vector operator*(float k, Float2Vector a) { return {k * a.X, k * a.Y}; }
    friend constexpr Float2Vector operator*(Float2Vector a, float k) { return {a.X * k, a.Y * k}; }
    friend constexpr Float2Vector operator/(Float2Vector a, float k) { return {a.X / k, a.Y / k}; }
    constexpr Float2Vector& operator+=(Float2Vector b) { return *this = *this + b; }
    constexpr Float2Vector& operator-=(Float2Vector b) { return *this = *this - b; }

    // Float comparison: NaN is never equal, 0 equals -0.
    friend constexpr bool operator==(Float2Vector a, Float2Vector b) { return a.X == b.X && a.Y == b.Y; }

    constexpr int32_t GetHashCode() const { return FloatHashCode(X) ^ FloatHashCode(Y); }

    constexpr float LengthSquared() const { return X * X + Y * Y; }
    float Length() const;

    static constexpr float Dot(Float2Vector a, Float2Vector b) { return a.X * b.X + a.Y * b.Y; }

    // (b - a) * t + a.
    static constexpr float Lerp(float a, float b, float t) { return (b - a) * t + a; }
    static constexpr Float2Vector Lerp(Float2Vector a, Float2Vector b, float t) {
        return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t)};
    }
    static constexpr Float2Vector Lerp(Float2Vector a, Float2Vector b, Float2Vector t) {
        return {Lerp(a.X, b.X, t.X), Lerp(a.Y, b.Y, t.Y)};
    }

    // (sin, cos) of the angle in radians, computed in double: 0 gives (0, 1).
    static Float2Vector FromAngle(float angle);

    // The minimum is tested first, so with min above max every value below
    // min gives min and every other value gives max.
    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : v > max ? max : v; }
    constexpr Float2Vector Clamp(float minX, float minY, float maxX, float maxY) const {
        return {Clamp(X, minX, maxX), Clamp(Y, minY, maxY)};
    }

    // Componentwise; a NaN operand gives NaN and +0 counts as greater than -0.
    static Float2Vector Max(Float2Vector a, Float2Vector b);
    static Float2Vector Min(Float2Vector a, Float2Vector b);

    // Strictly closer than e in both components.
    static bool WithinEpsilon(Float2Vector a, Float2Vector b, float e);

    // Each component truncated toward zero; out-of-range values saturate and
    // NaN gives 0.
    Int2Pair ToInt2Pair() const;
    // Each component to the nearest integral value, halves to even.
    Float2Vector Round() const;
    // Each component's sign as -1, 0 or 1 (0 for NaN).
    Float2Vector Sign() const;

    // "X,Y" with the shortest text that reads back to the same floats.
    std::string ToString() const;
};

inline constexpr Float2Vector Float2Vector::Zero{0, 0};

} // namespace Veltor

template <>
struct std::hash<Veltor::Float2Vector> {
    std::size_t operator()(Veltor::Float2Vector v) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
