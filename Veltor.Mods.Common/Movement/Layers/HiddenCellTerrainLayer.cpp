/*
 * Runs one pass over the map at world load and overwrites the custom terrain of cells covered by
 * others on screen. It first collects the cells to spare, then builds the map's projection, then
 * tests each remaining cell against those that share its projected cells.
 */
#include "Veltor.Mods.Common/Movement/Layers/HiddenCellTerrainLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTypeLookup.h"

#include <unordered_set>

namespace Veltor::Common {

void HiddenCellTerrainLayer::WorldLoaded(SimulationWorld& world) {
    GridMap* map = world.Map();
    if (map == nullptr || map->Rules() == nullptr)
        throw NullReferenceError("The hidden cell terrain layer needs a world with a map and its rules.");
    // The name is resolved before any cell is touched, so an unknown type throws and leaves the
    // map's terrain as it was.
    const uint8_t index = TerrainIndexByName(map->Rules()->TileSet(), config_->TerrainType);

    // Looked up only, never walked.
    std::unordered_set<PackedCell> exempt;
    // A world without a world entity or descriptor is accepted here: it merely has no cells to
    // spare.
    if (const SimEntity* worldEntity = world.WorldEntity();
        worldEntity != nullptr && worldEntity->Descriptor() != nullptr)
        for (const AreaTemplateConfig* section : worldEntity->Descriptor()->ConfigsOfType<AreaTemplateConfig>())
            for (PackedCell cell : AreaTemplateConfig::CellsMarked(*section, AreaTemplateConfig::EntryCell))
                exempt.insert(cell);

    // The projection is built ahead of the loop, whose two projection queries depend on it.
    map->BuildProjection();
    CellValueGrid<uint8_t>& custom = map->CustomTerrain();
    for (PackedCell cell : map->AllCells()) {
        if (exempt.contains(cell)) continue;
        const MapCoord uv = cell.ToMapCoord(map->GridTypeValue());
        bool hidden = false;
        // One map cell can have several projected cells, and one hiding neighbour on one of them
        // is enough. For a cell at V 10, a neighbour at V 14 hides it and one at V 13 does not;
        // the cell itself never counts, since its own V is no larger.
        for (ProjectedMapCoord pc : map->ProjectedCellsAt(uv)) {
            for (MapCoord x : map->CellsProjectedOnto(pc))
                if (x.V >= uv.V + HidingRows) hidden = true;
            if (hidden) break;
        }
        if (hidden && custom.Contains(cell)) custom.Set(cell, index);
    }
}

const TypeInfo& HiddenCellTerrainLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HiddenCellTerrainLayer>("HiddenCellTerrainLayer").Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
