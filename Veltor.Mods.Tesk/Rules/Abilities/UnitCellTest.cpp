/*
 * Answers whether a unit may arrive in a cell by running the map, terrain and occupancy tests in
 * that order and stopping at the first that fails.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/UnitCellTest.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

namespace Veltor::Tesk {

bool UnitCellTest::NoEntityAt(const SimulationWorld& world, PackedCell cell) {
    const CellIndexService* index = world.CellIndex();
    return index == nullptr || index->EntitiesAt(cell).empty();
}

bool UnitCellTest::Accepts(const SimulationWorld& world, PackedCell cell, const std::set<std::string>& landable) {
    const GridMap* map = world.Map();
    // The bounds test comes first so that the terrain is asked only about cells on the map.
    if (map == nullptr || !map->Contains(cell)) return false;
    return Common::AirMoverConfig::IsLandableTerrain(*map, cell, landable) && NoEntityAt(world, cell);
}

} // namespace Veltor::Tesk
