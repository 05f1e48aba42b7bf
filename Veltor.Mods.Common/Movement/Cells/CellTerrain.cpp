/*
 * Finds the name of a cell's terrain type through the map's tile set and looks it up in the given
 * names.
 */
#include "Veltor.Mods.Common/Movement/Cells/CellTerrain.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"

namespace Veltor::Common {

bool CellTerrainIsOneOf(const GridMap* map, PackedCell cell, const std::set<std::string>& terrainTypes) {
    // The order matters: the map is tested for null before its rules and bounds are read.
    if (terrainTypes.empty() || map == nullptr || map->Rules() == nullptr || !map->Contains(cell)) return false;
    const std::string_view name = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    return terrainTypes.contains(std::string(name));
}

} // namespace Veltor::Common
