/*
 * Answers terrain and ownership questions for one participant on one map. The cell and entity
 * checks all come down to TerrainTest, which looks up a cell's terrain type name in the allowed
 * set. The query keeps its own copy of that set and plain pointers to the rest.
 */
#include "Veltor.Mods.Common/Commands/TerrainQuery.h"

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

namespace Veltor::Common {

TerrainQuery::TerrainQuery(const ParticipantObject& participant, const GridMap& map,
                           std::set<std::string> allowedTerrain, const SimulationWorld& world, int32_t radius)
    : participant_(&participant), map_(&map), allowed_(std::move(allowedTerrain)), world_(&world), radius_(radius) {}

bool TerrainQuery::TerrainTest(PackedCell cell) const {
    // The bounds check comes first because the next line looks up the cell's terrain index.
    if (!map_->Contains(cell)) return false;
    const std::string_view name = map_->Rules()->TileSet().TerrainTypeName(map_->TerrainTypeIndexOfCell(cell));
    // The set is keyed by std::string with the default ordering, so the view must become a string
    // for the lookup.
    return allowed_.contains(std::string(name));
}

bool TerrainQuery::CellTest(PackedCell cell) const {
    if (!TerrainTest(cell)) return false;
    for (PackedCell around : CellsAroundTarget(*world_, CommandTarget::Cell(*map_, cell, 0)))
        if (TerrainTest(around)) return true;
    return false;
}

bool TerrainQuery::EntityTest(const SimEntity& entity) const {
    for (PackedCell cell : map_->CellsInAnnulus(entity.Location(), 0, radius_, false))
        if (TerrainTest(cell)) return true;
    return false;
}

bool TerrainQuery::OwnerTest(const SimEntity& entity) const { return entity.Owner() == participant_; }

} // namespace Veltor::Common
