#pragma once

// One cell of the map in one int32, the key of every per-cell lookup:
//
//   bits 31..20  X (column), signed 12 bits, -2048..2047
//   bits 19..8   Y (row), signed 12 bits, -2048..2047
//   bits  7..0   layer, unsigned (0 = ground layer)
//
// Every module packs and unpacks this layout directly, so it must never
// change. Every int32 is a valid cell; coordinates outside the 12-bit range
// wrap around, nothing is checked or clamped. The bit work is done on
// uint32 so that it stays defined in constant expressions too.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

class PackedCell {
public:
    constexpr PackedCell() noexcept = default;
    explicit constexpr PackedCell(int32_t bits) noexcept : bits_(bits) {}
    // Keeps the low 12 bits of x and y: x = 2048 gives X = -2048.
    constexpr PackedCell(int32_t x, int32_t y, uint8_t layer = 0) noexcept
        : bits_(static_cast<int32_t>((static_cast<uint32_t>(x) << 20) | ((static_cast<uint32_t>(y) & 0xFFFu) << 8) |
                                     layer)) {}

    static const PackedCell Zero;

    // The ground-layer cell at (point.X, point.Y), packed as the (x, y)
    // constructor packs.
    static constexpr PackedCell FromPoint(Int2Pair point) noexcept { return PackedCell(point.X, point.Y); }

    constexpr int32_t Bits() const noexcept { return bits_; }
    constexpr int32_t X() const noexcept { return bits_ >> 20; }
    constexpr int32_t Y() const noexcept { return static_cast<int32_t>(static_cast<uint32_t>(bits_) << 12) >> 20; }
    constexpr uint8_t Layer() const noexcept { return static_cast<uint8_t>(bits_ & 0xFF); }

    // Each field wraps within its own bits: the carry of X out of bit 31 is
    // lost and a carry of Y out of bit 19 is masked off, so neither leaks
    // into the other field. The layer is kept.
    constexpr PackedCell Add(CellOffset offset) const noexcept {
        uint32_t b = static_cast<uint32_t>(bits_);
        uint32_t x = (b + (static_cast<uint32_t>(offset.X) << 20)) & 0xFFF00000u;
        uint32_t y = (b + ((static_cast<uint32_t>(offset.Y) & 0xFFFu) << 8)) & 0x000FFF00u;
        return PackedCell(static_cast<int32_t>(x | y | (b & 0xFFu)));
    }
    constexpr PackedCell SubtractOffset(CellOffset offset) const noexcept {
        uint32_t b = static_cast<uint32_t>(bits_);
        uint32_t x = (b - (static_cast<uint32_t>(offset.X) << 20)) & 0xFFF00000u;
        uint32_t y = (b - ((static_cast<uint32_t>(offset.Y) & 0xFFFu) << 8)) & 0x000FFF00u;
        return PackedCell(static_cast<int32_t>(x | y | (b & 0xFFu)));
    }
    // The offset from other to this cell, each component in -4095..4095; the
    // layers take no part.
    constexpr CellOffset Difference(PackedCell other) const noexcept { return {X() - other.X(), Y() - other.Y()}; }

    friend constexpr PackedCell operator+(PackedCell cell, CellOffset offset) noexcept { return cell.Add(offset); }
    friend constexpr PackedCell operator+(CellOffset offset, PackedCell cell) noexcept { return cell.Add(offset); }
    friend constexpr PackedCell operator-(PackedCell cell, CellOffset offset) noexcept {
        return cell.SubtractOffset(offset);
    }
    friend constexpr CellOffset operator-(PackedCell a, PackedCell b) noexcept { return a.Difference(b); }

    // All 32 bits, the layer included.
    constexpr bool operator==(const PackedCell&) const noexcept = default;
    constexpr int32_t Hash() const noexcept { return bits_; }

    // Storage coordinates: grid type 0 is rectangular (U, V) = (X, Y); any
    // other is a diamond grid, ((X - Y) / 2 truncated toward zero, X + Y).
    constexpr MapCoord ToMapCoord(int32_t gridType) const noexcept {
        if (gridType == 0) return {X(), Y()};
        return {(X() - Y()) / 2, X() + Y()};
    }
    // With the grid type of the map's GridShape (any map that tells its
    // grid type; templated so that the value type needs no map header).
    template <GridTypeHolder Map>
    MapCoord ToMapCoord(const Map& map) const {
        return ToMapCoord(map.GridTypeValue());
    }

    // "X,Y" on the ground layer, "X,Y,layer" on any other.
    std::string ToString() const;

private:
    int32_t bits_ = 0;
};

inline constexpr PackedCell PackedCell::Zero{};

constexpr PackedCell MapCoord::ToCell(int32_t gridType) const noexcept {
    if (gridType == 0) return PackedCell(U, V);
    int32_t y = (V >> 1) - U;
    return PackedCell(V - y, y);
}

template <GridTypeHolder Map>
PackedCell MapCoord::ToCell(const Map& map) const {
    return ToCell(map.GridTypeValue());
}

std::ostream& operator<<(std::ostream& out, const PackedCell& cell);

} // namespace Veltor

template <>
struct std::hash<Veltor::PackedCell> : Veltor::MemberHash<Veltor::PackedCell> {};
