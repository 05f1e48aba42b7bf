/*
 * Resolves a cell to the name its terrain type has in the map's tile set.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/CellTerrainName.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"

namespace Veltor::Common {

std::optional<std::string_view> CellTerrainName(const GridMap& map, PackedCell cell) {
    // The tile set is reached through the rules, so they are checked first.
    if (map.Rules() == nullptr || !map.Contains(cell)) return std::nullopt;
    return map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell));
}

} // namespace Veltor::Common
