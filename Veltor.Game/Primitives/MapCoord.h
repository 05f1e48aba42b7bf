#pragma once

// The storage coordinates of a cell: column U and row V of the map's per-cell
// arrays. Rectangular grids store a cell at (X, Y); diamond grids at
// ((X - Y) / 2, X + Y) (see PackedCell::ToMapCoord).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

// A map, or anything else that tells the grid type of its GridShape.
template <class M>
concept GridTypeHolder = requires(const M& m) {
    { m.GridTypeValue() } -> std::convertible_to<int32_t>;
};

class PackedCell;
struct IntRect;

struct MapCoord {
    int32_t U = 0;
    int32_t V = 0;

    constexpr MapCoord() noexcept = default;
    constexpr MapCoord(int32_t u, int32_t v) noexcept : U(u), V(v) {}

    static const MapCoord Zero;

    // The ground-layer cell stored here: (U, V) on grid type 0; on any other
    // Y = (V >> 1) - U (floor of V / 2) and X = V - Y. Both fields keep their
    // low 12 bits. Defined in PackedCell.h.
    constexpr PackedCell ToCell(int32_t gridType) const noexcept;
    // With the grid type of the map's GridShape. Defined in PackedCell.h.
    template <GridTypeHolder Map>
    PackedCell ToCell(const Map& map) const;

    // Moved into r with its far edges included: U into r.X .. r.X + r.Width,
    // V into r.Y .. r.Y + r.Height (the maximum applied first).
    MapCoord Clamp(const IntRect& r) const noexcept;

    constexpr bool operator==(const MapCoord&) const noexcept = default;
    // U XOR V: every (k, k) hashes to 0, so containers use std::hash below.
    constexpr int32_t Hash() const noexcept { return U ^ V; }

    // "U,V".
    std::string ToString() const;
};

inline constexpr MapCoord MapCoord::Zero{};

std::ostream& operator<<(std::ostream& out, const MapCoord& coord);

} // namespace Veltor

namespace Veltor::Detail {
// Both fields in full, for hashed containers: Hash() puts whole diagonals
// into one bucket.
inline std::size_t HashCoordPair(int32_t u, int32_t v) noexcept {
    return std::hash<uint64_t>{}(static_cast<uint64_t>(static_cast<uint32_t>(u)) << 32 | static_cast<uint32_t>(v));
}
} // namespace Veltor::Detail

template <>
struct std::hash<Veltor::MapCoord> {
    std::size_t operator()(const Veltor::MapCoord& mc) const noexcept {
        return Veltor::Detail::HashCoordPair(mc.U, mc.V);
    }
};
