/*
 * Builds the raised layer from the spans in the world entity's definition and changes its cells'
 * terrain while the game runs. Construction looks up the closed and default open terrain indexes,
 * and WorldLoaded then lays out the spans. Later openings and closings go through
 * SetTerrainAndRefresh, which passes changed cells on to the movement rules so that their cached
 * costs follow the terrain.
 */
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayer.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedSpanConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerTerrainIndex.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <string_view>

namespace Veltor::Common {

namespace {

constexpr std::string_view ElevatedLayerName = "the elevated cell layer";

} // namespace

// The base sheet needs the closed terrain index in its constructor, so it is looked up here from
// the world's map and handed to the private constructor.
ElevatedCellLayer::ElevatedCellLayer(SimEntity& worldEntity, const ElevatedCellLayerConfig& config)
    : ElevatedCellLayer(worldEntity, LayerTerrainIndex(MapOf(worldEntity.World(), ElevatedLayerName),
                                                       config.ClosedTerrainType, ElevatedLayerName)) {}

ElevatedCellLayer::ElevatedCellLayer(SimEntity& worldEntity, uint8_t closedTerrainIndex)
    : TransitionCellSheet(worldEntity.World(), ElevatedLayerName, closedTerrainIndex), worldEntity_(&worldEntity),
      closedTerrainIndex_(closedTerrainIndex),
      openTerrainIndex_(LayerTerrainIndex(Map(), ElevatedSpanConfig::DefaultTerrainType, ElevatedLayerName)) {}

void ElevatedCellLayer::WorldLoaded(SimulationWorld&) {
    const EntityDescriptor* definition = worldEntity_->Descriptor();
    if (definition == nullptr) return;
    for (const ElevatedSpanConfig* span : definition->ConfigsOfType<ElevatedSpanConfig>()) {
        // The length is checked before it is used to work out any cell of the span.
        span->CheckLength(definition->Name());
        // Reached only when the definition has a span, so a world without spans does not enable
        // the layer here.
        Enable();
        openTerrainIndex_ = LayerTerrainIndex(Map(), span->TerrainType, ElevatedLayerName);
        for (PackedCell cell : SpanCells(*span)) PlaceAtHeight(cell, span->Height);
        // Only the end cells become transitions and get open terrain; the cells between them
        // receive just a height here and wait for OpenCells.
        for (PackedCell cell : SpanEndCells(*span)) {
            AddTransitionCell(cell);
            SetTerrain(cell, openTerrainIndex_);
        }
    }
}

void ElevatedCellLayer::SetTerrainAndRefresh(std::span<const PackedCell> cells, uint8_t terrainIndex) {
    for (PackedCell cell : cells)
        if (SetTerrain(cell, terrainIndex)) RefreshCost(cell);
}

void ElevatedCellLayer::OpenCells(std::span<const PackedCell> cells) { SetTerrainAndRefresh(cells, openTerrainIndex_); }

void ElevatedCellLayer::CloseCells(std::span<const PackedCell> cells) {
    SetTerrainAndRefresh(cells, closedTerrainIndex_);
}

void ElevatedCellLayer::RefreshCost(PackedCell cell) {
    // The cell is rebuilt with this layer's byte, so callers may pass a cell of any layer with the
    // right X and Y.
    const PackedCell layerCell(cell.X(), cell.Y(), Layer);
    for (TerrainMovementRules& rules : worldEntity_->All<TerrainMovementRules>()) rules.RefreshCellCost(layerCell);
}

Generator<PackedCell> ElevatedCellLayer::SpanCells(const ElevatedSpanConfig& span) {
    const PackedCell origin = span.Origin;
    // A span is three cells wide and Length + 1 cells long: Length 4 along X gives 5 columns and 3
    // rows, 15 cells in all.
    const int32_t columns = span.RunsAlongX() ? span.Length + 1 : 3;
    const int32_t rows = span.RunsAlongX() ? 3 : span.Length + 1;
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < columns; ++x) co_yield origin.Add(CellOffset(x, y));
}

Generator<PackedCell> ElevatedCellLayer::SpanEndCells(const ElevatedSpanConfig& span) {
    const PackedCell origin = span.Origin;
    // Offsets start at 0, so the far end lies at Length itself. Length 4 along X yields (0, 0),
    // (4, 0), (0, 1), (4, 1), (0, 2) and (4, 2).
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

const TypeInfo& ElevatedCellLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ElevatedCellLayer>("ElevatedCellLayer")
                                      .Base<TransitionCellSheet>()
                                      .Interface<CustomLayerCells>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

// Defined in this file because make_unique needs the complete ElevatedCellLayer type. The layer
// keeps a plain pointer to the context's entity, which must therefore outlive it.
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
