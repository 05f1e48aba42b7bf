#pragma once

// Single-precision 3D vector of rendering and audio; the simulation never
// uses it. Each operation rounds on its own (no fused multiply-adds).

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

struct Float3Vector {
    float X = 0;
    float Y = 0;
    float Z = 0;

    static const Float3Vector Zero;
    static const Float3Vector One;

    constexpr Float3Vector() = default;
    constexpr Float3Vector(float x, float y, float z) : X(x), Y(y), Z(z) {}
    constexpr Float3Vector(Float2Vector xy, float z) : X(xy.X), Y(xy.Y), Z(z) {}
    // (X, Y, 0).
    constexpr Float3Vector(Float2Vector xy) : X(xy.X), Y(xy.Y), Z(0) {}
    constexpr Float3Vector(Int2Pair p) : Float3Vector(Float2Vector(p)) {}

    constexpr Float2Vector XY() const { return {X, Y}; }

    friend constexpr Float3Vector operator+(Float3Vector a, Float3Vector b) {
        return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
    }
    friend constexpr Float3Vector operator-(Float3Vector a, Float3Vector b) {
        return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
    }
    friend constexpr Float3Vector operator-(Float3Vector a) { return {-a.X, -a.Y, -a.Z}; }
    friend constexpr Float3Vector operator*(Float3Vector a, Float3Vector b) {
        return {a.X * b.X, a.Y * b.Y, a.Z * b.Z};
    }
    friend constexpr Float3Vector operator/(Float3Vector a, Float3Vector b) {
        return {a.X / b.X, a.Y / b.Y, a.Z / b.Z};
    }
    friend constexpr Float3Vector operator*(Float3Vector a, float k) { return {a.X * k, a.Y * k, a.Z * k}; }
    friend constexpr Float3Vector operator/(Float3Vector a, float k) { return {a.X / k, a.Y / k, a.Z / k}; }
    constexpr Float3Vector& operator+=(Float3Vector b) { return *this = *this + b; }
    constexpr Float3Vector& operator-=(Float3Vector b) { return *this = *this - b; }

    // (b - a) * t + a per component.
    static constexpr Float3Vector Lerp(Float3Vector a, Float3Vector b, float t) { return (b - a) * t + a; }

    // Float comparison: NaN is never equal, 0 equals -0.
    friend constexpr bool operator==(Float3Vector a, Float3Vector b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

    constexpr int32_t GetHashCode() const { return FloatHashCode(X) ^ FloatHashCode(Y) ^ FloatHashCode(Z); }

    // "X,Y,Z" with the shortest text that reads back to the same floats.
    std::string ToString() const;
};

inline constexpr Float3Vector Float3Vector::Zero{0, 0, 0};
inline constexpr Float3Vector Float3Vector::One{1, 1, 1};

} // namespace Veltor

template <>
struct std::hash<Veltor::Float3Vector> {
    std::size_t operator()(Veltor::Float3Vector v) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
