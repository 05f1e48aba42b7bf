#pragma once

// An axis-aligned integer rectangle: map bounds, widget bounds, sheet and
// sprite regions, selection boxes. Containment is half-open (left and top
// edges inside, right and bottom outside). Every sum and product wraps
// around (-fwrapv); nothing here raises.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>

namespace Veltor {

struct IntRect {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    static const IntRect Empty;

    constexpr IntRect() = default;
    constexpr IntRect(int32_t x, int32_t y, int32_t width, int32_t height) : X(x), Y(y), Width(width), Height(height) {}
    constexpr IntRect(Int2Pair location, Int2Pair size) : X(location.X), Y(location.Y), Width(size.X), Height(size.Y) {}

    static constexpr IntRect FromEdges(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr int32_t Left() const { return X; }
    constexpr int32_t Top() const { return Y; }
    constexpr int32_t Right() const { return X + Width; }
    constexpr int32_t Bottom() const { return Y + Height; }

    // Only the all-zero rectangle; a zero-size rectangle elsewhere is not empty.
    constexpr bool IsEmpty() const { return X == 0 && Y == 0 && Width == 0 && Height == 0; }

    constexpr Int2Pair Location() const { return {X, Y}; }
    constexpr Int2Pair TopLeft() const { return {X, Y}; }
    constexpr Int2Pair Size() const { return {Width, Height}; }
    constexpr Int2Pair TopRight() const { return {Right(), Y}; }
    constexpr Int2Pair BottomLeft() const { return {X, Bottom()}; }
    constexpr Int2Pair BottomRight() const { return {Right(), Bottom()}; }

    constexpr bool Contains(int32_t x, int32_t y) const { return X <= x && x < Right() && Y <= y && y < Bottom(); }
    constexpr bool Contains(Int2Pair p) const { return Contains(p.X, p.Y); }

    // Whether clipping r to this rectangle leaves r unchanged; a zero-width
    // rectangle on the right edge therefore counts as contained.
    constexpr bool ContainsRect(const IntRect& r) const { return Intersect(*this, r) == r; }

    // Strict overlap: rectangles sharing only an edge or a corner do not intersect.
    constexpr bool IntersectsWith(const IntRect& r) const {
        return X < r.Right() && Right() > r.X && Y < r.Bottom() && Bottom() > r.Y;
    }

    // Overlap or contact.
    constexpr bool Touches(const IntRect& r) const {
        return X <= r.Right() && Right() >= r.X && Y <= r.Bottom() && Bottom() >= r.Y;
    }

    // The common part; rectangles that only touch give a zero-width or
    // zero-height result on the shared edge, disjoint ones give Empty.
    static constexpr IntRect Intersect(const IntRect& a, const IntRect& b) {
        if (b.Right() >= a.X && a.Right() >= b.X && b.Bottom() >= a.Y && a.Bottom() >= b.Y) {
            int32_t x = a.X > b.X ? a.X : b.X;
            int32_t y = a.Y > b.Y ? a.Y : b.Y;
            int32_t right = a.Right() < b.Right() ? a.Right() : b.Right();
            int32_t bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
            return {x, y, right - x, bottom - y};
        }
        return IntRect{};
    }

    // The bounding rectangle of both; Empty and zero-size rectangles take
    // part like any other (so a union with Empty includes the origin).
    static constexpr IntRect Union(const IntRect& a, const IntRect& b) {
        int32_t x = a.X < b.X ? a.X : b.X;
        int32_t y = a.Y < b.Y ? a.Y : b.Y;
        int32_t right = a.Right() > b.Right() ? a.Right() : b.Right();
        int32_t bottom = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
        return {x, y, right - x, bottom - y};
    }

    // Every field times factor, wrapping.
    static constexpr IntRect Scale(int32_t factor, const IntRect& r) {
        return {r.X * factor, r.Y * factor, r.Width * factor, r.Height * factor};
    }
    friend constexpr IntRect operator*(int32_t factor, const IntRect& r) { return Scale(factor, r); }

    friend constexpr bool operator==(const IntRect&, const IntRect&) = default;

    constexpr int32_t GetHashCode() const { return (X + Y) ^ (Width + Height); }

    // "X,Y,Width,Height", which the typed loader reads back.
    std::string ToString() const;
};

inline constexpr IntRect IntRect::Empty{0, 0, 0, 0};

// The bounding union of the rectangles folded in order; IntRect::Empty for
// none. Sums and differences wrap.
template <std::ranges::input_range R>
requires std::convertible_to<std::ranges::range_reference_t<R>, IntRect> IntRect UnionOfRects(R&& rects) {
    std::optional<IntRect> result;
    for (const IntRect& r : rects) result = result ? IntRect::Union(*result, r) : r;
    return result.value_or(IntRect::Empty);
}

} // namespace Veltor

template <>
struct std::hash<Veltor::IntRect> {
    std::size_t operator()(const Veltor::IntRect& r) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(r.GetHashCode()));
    }
};
