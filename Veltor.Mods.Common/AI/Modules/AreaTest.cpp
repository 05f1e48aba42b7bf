/*
 * Turns the wanted terrain names into a table indexed by terrain number, then walks the cells
 * around each entity and stops at the first match. With the names resolved beforehand, the walk
 * costs one array read a cell instead of a string lookup.
 */
#include "Veltor.Mods.Common/AI/Modules/AreaTest.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"

#include <array>

namespace Veltor::Common {

bool AreaTest(const GridMap& map, std::span<SimEntity* const> around, int32_t radius,
              const std::set<std::string>& terrainTypes) {
    if (around.empty() || terrainTypes.empty() || radius < 0) return false;
    std::array<bool, 256> wanted{};
    bool any = false;
    if (map.Rules() == nullptr) return false;
    // By the names rules list terrain by, which every tile set answers
    // (not all of them list their type records).
    const MapTileSet& tileSet = map.Rules()->TileSet();
    // The index is passed as a uint8_t, so 256 slots cover each value. Unnamed slots are skipped,
    // so an empty text in terrainTypes matches nothing.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::string_view name = tileSet.TerrainTypeName(static_cast<uint8_t>(i));
        if (!name.empty() && terrainTypes.contains(std::string(name))) wanted[i] = any = true;
    }
    if (!any) return false;
    for (SimEntity* entity : around)
        for (PackedCell cell : MapRingCells(map, entity->Location(), 0, radius))
            if (wanted[map.TerrainTypeIndexOfCell(cell)]) return true;
    return false;
}

} // namespace Veltor::Common
