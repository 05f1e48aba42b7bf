#pragma once

// A coordinate of the height projection: the storage row a raised cell is
// drawn on. Same layout as MapCoord; kept a type of its own so that storage
// and projected coordinates are not mixed up.

#include "Veltor.Game/Primitives/MapCoord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

struct ProjectedMapCoord {
    int32_t U = 0;
    int32_t V = 0;

    constexpr ProjectedMapCoord() noexcept = default;
    constexpr ProjectedMapCoord(int32_t u, int32_t v) noexcept : U(u), V(v) {}
    explicit constexpr ProjectedMapCoord(MapCoord coord) noexcept : U(coord.U), V(coord.V) {}

    static const ProjectedMapCoord Zero;

    // The storage coordinate with the same numbers.
    constexpr MapCoord ToMapCoord() const noexcept { return {U, V}; }

    // As MapCoord::Clamp: the far edges of r are included.
    ProjectedMapCoord Clamp(const IntRect& r) const noexcept { return ProjectedMapCoord(ToMapCoord().Clamp(r)); }

    constexpr bool operator==(const ProjectedMapCoord&) const noexcept = default;
    // U XOR V, as MapCoord.
    constexpr int32_t Hash() const noexcept { return U ^ V; }

    // "U,V", as MapCoord.
    std::string ToString() const;
};

inline constexpr ProjectedMapCoord ProjectedMapCoord::Zero{};

std::ostream& operator<<(std::ostream& out, const ProjectedMapCoord& coord);

} // namespace Veltor

template <>
struct std::hash<Veltor::ProjectedMapCoord> {
    std::size_t operator()(const Veltor::ProjectedMapCoord& pc) const noexcept {
        return Veltor::Detail::HashCoordPair(pc.U, pc.V);
    }
};
