/*
 * Keeps two grids over the map, a raised position and a terrain index per cell, plus the set of
 * cells where movers may change between the ground and layer 4. Construction closes every cell;
 * WorldLoaded then reads the span entries, fills in positions, opens the end cells and records
 * them as transitions. After that only the terrain grid changes, through OpenCells and CloseCells,
 * and each change is passed on to the world entity's movement rules. The cost, position and
 * terrain queries answer from this stored state.
 */
#include "Veltor.Mods.Common/Movement/ElevatedCellLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/ElevatedCellLayerConfig.h"
#include "Veltor.Mods.Common/Movement/ElevatedSpanConfig.h"
#include "Veltor.Mods.Common/Movement/LayerTerrainIndex.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

namespace Veltor::Common {

namespace {

constexpr std::string_view LayerName = "the elevated cell layer";

// Turns a missing map into an error while the constructor's initialisers run, before the two grids
// are sized from it.
const GridMap& MapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The elevated cell layer needs a world with a map.");
    return *map;
}

PackedCell OnLayer(PackedCell cell, uint8_t layer) noexcept { return PackedCell(cell.X(), cell.Y(), layer); }

} // namespace

// The initialisers depend on the members' declaration order: world_ before map_, and map_ before
// the grids and both terrain lookups.
ElevatedCellLayer::ElevatedCellLayer(SimEntity& worldEntity, const ElevatedCellLayerConfig& config)
    : worldEntity_(&worldEntity),
      world_(&worldEntity.World()),
      map_(&MapOf(*world_)),
      cellPositions_(*map_),
      cellTerrain_(*map_),
      closedTerrainIndex_(LayerTerrainIndex(*map_, config.ClosedTerrainType, LayerName)),
      openTerrainIndex_(LayerTerrainIndex(*map_, ElevatedSpanConfig::DefaultTerrainType, LayerName)) {
    cellTerrain_.Fill(closedTerrainIndex_);
}

void ElevatedCellLayer::WorldLoaded(SimulationWorld&) {
    // Height units per level of a span: were the step 512, a span of Height 2 would lie at z 1024.
    const int32_t step = RampShape::HeightStep(static_cast<GridType>(map_->GridTypeValue()));
    const EntityDescriptor* definition = worldEntity_->Descriptor();
    // Without a descriptor there are no spans, so the layer stays disabled with every cell closed.
    if (definition == nullptr) return;
    for (const ElevatedSpanConfig* span : definition->ConfigsOfType<ElevatedSpanConfig>()) {
        span->CheckLength(definition->Name());
        enabled_ = true;
        // Set before the end cells are written below, so that they take the terrain of their own
        // span.
        openTerrainIndex_ = LayerTerrainIndex(*map_, span->TerrainType, LayerName);
        const int32_t z = step * span->Height;
        for (PackedCell cell : SpanCells(*span)) {
            // A span reaching beyond the map keeps its cells inside it.
            if (!cellPositions_.Contains(cell)) continue;
            const Int3Position centre = map_->CellCentre(cell);
            // Only the height differs from the ground cell: X and Y stay those of the ground
            // centre, so a mover changing layers at an end cell keeps its place on the map.
            cellPositions_.Set(cell, Int3Position(centre.X, centre.Y, z));
        }
        for (PackedCell cell : SpanEndCells(*span)) {
            // Stored once per layer because the two cost queries ask with different cells:
            // ExitCost with the ground cell, EntryCost with the one on layer 4.
            transitionCells_.Set(OnLayer(cell, 0), true);
            transitionCells_.Set(OnLayer(cell, Layer), true);
            if (cellTerrain_.Contains(cell)) cellTerrain_.Set(cell, openTerrainIndex_);
        }
    }
}

void ElevatedCellLayer::SetTerrain(std::span<const PackedCell> cells, uint8_t terrainIndex) {
    for (PackedCell cell : cells) {
        if (!cellTerrain_.Contains(cell)) continue;
        // Written before the refresh, so that rules reading TerrainIndex while they recompute the
        // cost see the new terrain.
        cellTerrain_.Set(cell, terrainIndex);
        RefreshCost(cell);
    }
}

void ElevatedCellLayer::OpenCells(std::span<const PackedCell> cells) { SetTerrain(cells, openTerrainIndex_); }

// Closing an end cell changes its terrain only; it remains a transition cell.
void ElevatedCellLayer::CloseCells(std::span<const PackedCell> cells) { SetTerrain(cells, closedTerrainIndex_); }

void ElevatedCellLayer::RefreshCost(PackedCell cell) {
    const PackedCell layerCell = OnLayer(cell, Layer);
    for (TerrainMovementRules& rules : worldEntity_->All<TerrainMovementRules>()) rules.RefreshCellCost(layerCell);
}

bool ElevatedCellLayer::IsEnabledFor(const TerrainMovementRulesConfig&) const { return enabled_; }

Int3Position ElevatedCellLayer::CellCentre(PackedCell cell) const { return cellPositions_[cell]; }

int16_t ElevatedCellLayer::EntryCost(const TerrainMovementRulesConfig&, PackedCell layerCell) const {
    return transitionCells_.Contains(layerCell) ? int16_t{0} : NoPassage;
}

int16_t ElevatedCellLayer::ExitCost(const TerrainMovementRulesConfig&, PackedCell groundCell) const {
    return transitionCells_.Contains(groundCell) ? int16_t{0} : NoPassage;
}

uint8_t ElevatedCellLayer::TerrainIndex(PackedCell layerCell) const { return cellTerrain_[layerCell]; }

// A span is three cells wide and Length + 1 long, as Length counts the steps from first to last
// cell: Length 4 along X gives 5 columns and 3 rows, 15 cells. The walk is lazy and holds the span
// by reference, so the span must outlive it.
Generator<PackedCell> ElevatedCellLayer::SpanCells(const ElevatedSpanConfig& span) {
    const PackedCell origin = span.Origin;
    const int32_t columns = span.RunsAlongX() ? span.Length + 1 : 3;
    const int32_t rows = span.RunsAlongX() ? 3 : span.Length + 1;
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < columns; ++x) co_yield origin.Add(CellOffset(x, y));
}

// For Length 4 along X this yields offsets x 0 and x 4 in each of the rows 0, 1 and 2. The last
// offset must match the final column or row of SpanCells.
Generator<PackedCell> ElevatedCellLayer::SpanEndCells(const ElevatedSpanConfig& span) {
    const PackedCell origin = span.Origin;
    const int32_t last = span.Length;
    for (int32_t across = 0; across < 3; ++across) {
        if (span.RunsAlongX()) {
            co_yield origin.Add(CellOffset(0, across));
            co_yield origin.Add(CellOffset(last, across));
        } else {
            co_yield origin.Add(CellOffset(across, 0));
            co_yield origin.Add(CellOffset(across, last));
        }
    }
}

// Both layers' entries are returned, so a span with six distinct end cells contributes twelve.
std::vector<PackedCell> ElevatedCellLayer::TransitionCells() const {
    std::vector<PackedCell> cells;
    for (const auto& [cell, present] : transitionCells_) cells.push_back(cell);
    return cells;
}

const TypeInfo& ElevatedCellLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ElevatedCellLayer>("ElevatedCellLayer")
                                      .Interface<CustomMovementLayer>()
                                      .Interface<CustomLayerCells>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> ElevatedCellLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ElevatedCellLayer>(context.Entity(), *this);
}

const TypeInfo& ElevatedCellLayerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ElevatedCellLayerConfig>("ElevatedCellLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ClosedTerrainType", &ElevatedCellLayerConfig::ClosedTerrainType)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
