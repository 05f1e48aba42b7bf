#pragma once

// The storage coordinates of a cell: column U and row V of the map's per-cell
// arrays. Rectangular grids store a cell at (X, Y); diamond grids at
// ((X - Y) / 2, X + Y) (see PackedCell::ToMapCoord).

#include "Veltor.Game/Support/CheckedMath.h"
#include "Veltor.Game/Support/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

struct MapCoord {
    int32_t U = 0;
    int32_t V = 0;

    constexpr MapCoord() noexcept = default;
    constexpr MapCoord(int32_t u, int32_t v) noexcept : U(u), V(v) {}

    static const MapCoord Zero;

    constexpr bool operator==(const MapCoord&) const noexcept = default;
    constexpr int32_t Hash() const noexcept { return U ^ ShiftLeft(V, 16); }

    // "U,V".
    std::string ToString() const;
};

inline constexpr MapCoord MapCoord::Zero{};

std::ostream& operator<<(std::ostream& out, const MapCoord& coord);

} // namespace Veltor

template <>
struct std::hash<Veltor::MapCoord> : Veltor::MemberHash<Veltor::MapCoord> {};
