/*
 * Keeps a position and a terrain index for each cell of a movement layer, plus the set of cells
 * where movers may change between ground and layer. SetTerrain, PlaceAtHeight and
 * AddTransitionCell fill this state, and the cost methods read the transition set.
 */
#include "Veltor.Mods.Common/Movement/Layers/TransitionCellSheet.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

const GridMap& TransitionCellSheet::MapOf(const SimulationWorld& world, std::string_view layerName) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError(fmt::format("{} needs a world with a map.", layerName));
    return *map;
}

// map_ has to be initialised before the two grids, which are sized from it; a world without a map
// throws in MapOf before that.
TransitionCellSheet::TransitionCellSheet(const SimulationWorld& world, std::string_view layerName,
                                         uint8_t initialTerrain)
    : map_(&MapOf(world, layerName)), cellPositions_(*map_), cellTerrain_(*map_) {
    cellTerrain_.Fill(initialTerrain);
}

bool TransitionCellSheet::IsEnabledFor(const TerrainMovementRulesConfig&) const { return enabled_; }

// Crossing is free at a transition cell and impossible elsewhere, whatever the movement class.
int16_t TransitionCellSheet::EntryCost(const TerrainMovementRulesConfig&, PackedCell layerCell) const {
    return transitionCells_.Contains(layerCell) ? int16_t{0} : NoPassage;
}

int16_t TransitionCellSheet::ExitCost(const TerrainMovementRulesConfig&, PackedCell groundCell) const {
    return transitionCells_.Contains(groundCell) ? int16_t{0} : NoPassage;
}

// Returns the stored keys as they are, so a cell added once appears both as a ground cell and as a
// layer cell.
std::vector<PackedCell> TransitionCellSheet::TransitionCells() const {
    std::vector<PackedCell> cells;
    for (const auto& [cell, present] : transitionCells_) cells.push_back(cell);
    return cells;
}

int32_t TransitionCellSheet::HeightStep() const noexcept {
    return RampShape::HeightStep(static_cast<GridType>(map_->GridTypeValue()));
}

bool TransitionCellSheet::SetTerrain(PackedCell cell, uint8_t terrainIndex) {
    if (!cellTerrain_.Contains(cell)) return false;
    cellTerrain_.Set(cell, terrainIndex);
    return true;
}

// The height counts in steps of the grid type: with a HeightStep of 512, height 3 gives 1536.
// Cells off the sheet are ignored.
void TransitionCellSheet::PlaceAtHeight(PackedCell cell, int32_t height) {
    if (!cellPositions_.Contains(cell)) return;
    const Int3Position centre = map_->CellCentre(cell);
    cellPositions_.Set(cell, Int3Position(centre.X, centre.Y, HeightStep() * height));
}

// Stores the cell under both layer bytes because EntryCost looks up the layer cell and ExitCost
// the ground cell; with one entry missing, movers could cross in one direction only.
void TransitionCellSheet::AddTransitionCell(PackedCell cell) {
    transitionCells_.Set(PackedCell(cell.X(), cell.Y(), 0), true);
    transitionCells_.Set(PackedCell(cell.X(), cell.Y(), LayerByte()), true);
}

const TypeInfo& TransitionCellSheet::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TransitionCellSheet>("TransitionCellSheet").Interface<CustomMovementLayer>();
    return info;
}

} // namespace Veltor::Common
