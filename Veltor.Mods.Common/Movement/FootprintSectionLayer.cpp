/*
 * Builds a second sheet of cells from the area templates on the world entity's definition and
 * answers movement queries from it. The constructor fills the sheet with the default terrain;
 * WorldLoaded then overwrites the section cells and records the entrances, so the answers are
 * complete only after it has run. The query methods just look up the stored grids, the entrance
 * map and the enabled flag.
 */
#include "Veltor.Mods.Common/Movement/FootprintSectionLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Movement/FootprintSectionLayerConfig.h"
#include "Veltor.Mods.Common/Movement/LayerTerrainIndex.h"

namespace Veltor::Common {

namespace {

constexpr std::string_view LayerName = "the footprint section layer";

const GridMap& MapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The footprint section layer needs a world with a map.");
    return *map;
}

} // namespace

// Both grids are built from *map_, so map_ must stay declared before them: members are initialised
// in declaration order, and MapOf throws before either grid is built when there is no map.
FootprintSectionLayer::FootprintSectionLayer(SimEntity& worldEntity, const FootprintSectionLayerConfig& config)
    : worldEntity_(&worldEntity), map_(&MapOf(worldEntity.World())), cellPositions_(*map_), cellTerrain_(*map_) {
    cellTerrain_.Fill(LayerTerrainIndex(*map_, config.DefaultTerrainType, LayerName));
}

void FootprintSectionLayer::WorldLoaded(SimulationWorld&) {
    const int32_t step = RampShape::HeightStep(static_cast<GridType>(map_->GridTypeValue()));
    const EntityDescriptor* definition = worldEntity_->Descriptor();
    if (definition == nullptr) return;
    for (const AreaTemplateConfig* section : definition->ConfigsOfType<AreaTemplateConfig>()) {
        section->CheckFootprint(definition->Name());
        // One section is enough to enable the layer, even if none of its cells lies inside the
        // map.
        enabled_ = true;
        const uint8_t terrain = LayerTerrainIndex(*map_, section->TerrainType, LayerName);
        const int32_t z = step * section->Height;
        for (PackedCell cell : AreaTemplateConfig::LayerCells(*section)) {
            // A section reaching beyond the map keeps its cells inside it.
            if (!cellTerrain_.Contains(cell)) continue;
            cellTerrain_.Set(cell, terrain);
            // X and Y come from the ground cell and only Z is replaced: with a step of 512 and a
            // section height of 2, the centre lies at Z 1024.
            const Int3Position centre = map_->CellCentre(cell);
            cellPositions_.Set(cell, Int3Position(centre.X, centre.Y, z));
        }
        for (PackedCell cell : AreaTemplateConfig::EntryCells(*section)) {
            // Each entrance is stored twice, because ExitCost is asked with the ground cell and
            // EntryCost with the layer cell: an entrance at (5, 7) gives (5, 7, 0) and (5, 7, 1).
            // TransitionCells therefore returns both.
            transitionCells_.Set(PackedCell(cell.X(), cell.Y(), 0), true);
            transitionCells_.Set(PackedCell(cell.X(), cell.Y(), Layer), true);
        }
    }
}

bool FootprintSectionLayer::IsEnabledFor(const TerrainMovementRulesConfig&) const { return enabled_; }

Int3Position FootprintSectionLayer::CellCentre(PackedCell cell) const { return cellPositions_[cell]; }

int16_t FootprintSectionLayer::EntryCost(const TerrainMovementRulesConfig&, PackedCell layerCell) const {
    // Getting on is free at an entrance and impossible elsewhere; the test looks only at the key,
    // not at the stored true.
    return transitionCells_.Contains(layerCell) ? int16_t{0} : NoPassage;
}

int16_t FootprintSectionLayer::ExitCost(const TerrainMovementRulesConfig&, PackedCell groundCell) const {
    return transitionCells_.Contains(groundCell) ? int16_t{0} : NoPassage;
}

uint8_t FootprintSectionLayer::TerrainIndex(PackedCell layerCell) const { return cellTerrain_[layerCell]; }

std::vector<PackedCell> FootprintSectionLayer::TransitionCells() const {
    std::vector<PackedCell> cells;
    for (const auto& [cell, present] : transitionCells_) cells.push_back(cell);
    return cells;
}

const TypeInfo& FootprintSectionLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintSectionLayer>("FootprintSectionLayer")
                                      .Interface<CustomMovementLayer>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> FootprintSectionLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FootprintSectionLayer>(context.Entity(), *this);
}

const TypeInfo& FootprintSectionLayerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FootprintSectionLayerConfig>("FootprintSectionLayerConfig")
            .Base<ComponentConfig>()
            .Field("DefaultTerrainType", &FootprintSectionLayerConfig::DefaultTerrainType)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
