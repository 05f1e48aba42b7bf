#pragma once

// The difference between two cells: whole columns X and rows Y, no layer.
// Unlike PackedCell each component is a full int32, so offsets can be scaled
// and summed freely. Arithmetic wraps around (the build uses -fwrapv); only
// division and Abs check, for the cases C++ leaves undefined.

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

struct IntRect;

struct CellOffset {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr CellOffset() noexcept = default;
    constexpr CellOffset(int32_t x, int32_t y) noexcept : X(x), Y(y) {}

    static const CellOffset Zero;
    // The eight neighbours, X varying slowest and Y fastest, (0, 0) left out.
    // Path search and area walks iterate them in this order.
    static const std::array<CellOffset, 8> Directions;

    friend constexpr CellOffset operator+(CellOffset a, CellOffset b) noexcept { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr CellOffset operator-(CellOffset a, CellOffset b) noexcept { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr CellOffset operator-(CellOffset a) noexcept { return {-a.X, -a.Y}; }
    friend constexpr CellOffset operator*(int32_t k, CellOffset a) noexcept { return {k * a.X, k * a.Y}; }
    friend constexpr CellOffset operator*(CellOffset a, int32_t k) noexcept { return {a.X * k, a.Y * k}; }
    // Each component truncated toward zero. DivideByZeroError for k == 0,
    // OverflowError when k == -1 and a component is the smallest int32 (both
    // components are checked before the offset is used).
    friend constexpr CellOffset operator/(CellOffset a, int32_t k) { return {Divide(a.X, k), Divide(a.Y, k)}; }

    constexpr bool operator==(const CellOffset&) const noexcept = default;

    static constexpr CellOffset Max(CellOffset a, CellOffset b) noexcept {
        return {a.X > b.X ? a.X : b.X, a.Y > b.Y ? a.Y : b.Y};
    }
    static constexpr CellOffset Min(CellOffset a, CellOffset b) noexcept {
        return {a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y};
    }
    static constexpr int32_t Dot(CellOffset a, CellOffset b) noexcept { return a.X * b.X + a.Y * b.Y; }

    constexpr CellOffset Sign() const noexcept { return {(X > 0) - (X < 0), (Y > 0) - (Y < 0)}; }
    // OverflowError for a component equal to the smallest int32 (X first).
    constexpr CellOffset Abs() const { return {CheckedAbs(X), CheckedAbs(Y)}; }
    // X * X + Y * Y in int32; wraps for components of magnitude 46341 and more.
    constexpr int32_t LengthSquared() const noexcept { return X * X + Y * Y; }
    // The floor square root of LengthSquared; InvalidOperationError when the
    // square sum wrapped negative.
    int32_t Length() const;

    // Moved into r with its right and bottom edges included (one past the
    // last column and row); the maximum is applied first, so a rectangle of
    // negative extent gives its right or bottom edge.
    CellOffset Clamp(const IntRect& r) const noexcept;

    constexpr int32_t Hash() const noexcept { return X ^ Y; }

    // "X,Y": the comma is what the field loader splits on.
    std::string ToString() const;
};

inline constexpr CellOffset CellOffset::Zero{};

inline constexpr std::array<CellOffset, 8> CellOffset::Directions = {{
    {-1, -1},
    {-1, 0},
    {-1, 1},
    {0, -1},
    {0, 1},
    {1, -1},
    {1, 0},
    {1, 1},
}};

std::ostream& operator<<(std::ostream& out, const CellOffset& offset);

} // namespace Veltor

template <>
struct std::hash<Veltor::CellOffset> : Veltor::MemberHash<Veltor::CellOffset> {};
