/*
 * Tells whether one of the listed terrain types occurs within a radius of at least one of the
 * given entities, which must not be null.
 */
#include "Veltor.Mods.Common/AI/AreaTest.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Movement/LayerTerrainIndex.h"

#include <array>

namespace Veltor::Common {

bool AreaTest(const GridMap& map, std::span<SimEntity* const> around, int32_t radius,
              const std::set<std::string>& terrainTypes) {
    if (around.empty() || terrainTypes.empty() || radius < 0) return false;
    // Names are resolved once into flags by terrain index, so the cell loop compares no strings.
    // If the map has none of the names, no cell is read.
    std::array<bool, 256> wanted{};
    bool any = false;
    const std::vector<std::string> names = TerrainTypeNames(map);
    for (std::size_t i = 0; i < names.size() && i < wanted.size(); ++i)
        if (terrainTypes.contains(names[i])) wanted[i] = any = true;
    if (!any) return false;
    for (SimEntity* entity : around)
        for (PackedCell cell : map.CellsInRange(entity->Location(), radius, false))
            if (wanted[map.TerrainTypeIndexOfCell(cell)]) return true;
    return false;
}

} // namespace Veltor::Common
