#pragma once

// What one terrain type costs a movement class: the cost of entering a cell
// of it (0x7fff impassable) and the terrain's speed, which ground movers
// scale their own speed by.

#include <cstdint>

namespace Veltor::Common {

struct TerrainCostEntry {
    static constexpr int16_t Impassable = 0x7fff;

    int16_t Cost = Impassable;
    int32_t Speed = 0;

    // The entry of every terrain type a movement class does not list.
    static const TerrainCostEntry& ImpassableEntry() noexcept {
        static const TerrainCostEntry entry{};
        return entry;
    }

    constexpr bool operator==(const TerrainCostEntry&) const noexcept = default;
};

} // namespace Veltor::Common
