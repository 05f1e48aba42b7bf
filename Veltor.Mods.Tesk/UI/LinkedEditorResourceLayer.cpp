/*
 * Answers, for the map editor, whether a resource kind may lie on a cell, and updates the
 * surroundings after a placement. AllowsKindAt checks the cell's own ramp and terrain, and asks
 * LinkedTypeConnects about the neighbours just for the linked type. The terrain and ramp helpers
 * use map_ without testing it, so their callers test it first.
 */
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayer.h"

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayerConfig.h"

#include <algorithm>

namespace Veltor::Tesk {

namespace LinkedEditorResourceLayerDetail {

// Cells that share an edge; a diagonal neighbour neither links a resource nor is updated after a
// placement.
constexpr CellOffset Neighbours[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
constexpr uint8_t HighestSimpleRamp = 4;

} // namespace LinkedEditorResourceLayerDetail

// In a world of another kind map_ stays null, so AllowsKindAt and LinkedTypeConnects answer false
// and AddResource does just what the base does.
LinkedEditorResourceLayer::LinkedEditorResourceLayer(const LinkedEditorResourceLayerConfig& config,
                                                     SimulationWorld& world,
                                                     const Common::MapEntityRegistry* placedEntities)
    : EditorResourceField(config, world), linkedConfig_(&config),
      map_(world.Kind() == WorldKind::MapEditing ? world.Map() : nullptr), placedEntities_(placedEntities) {}

// A cell outside the tile layer, or a tile the set has no entry for, gives an empty name, which
// fails the terrain tests unless AllowedTerrain holds that name.
std::string LinkedEditorResourceLayer::TileTerrainOf(PackedCell cell) const {
    if (!map_->Tiles().Contains(cell)) return {};
    TerrainTileInfo info;
    const MapTileSet& tileSet = map_->Rules()->TileSet();
    if (!tileSet.TryGetTileInfo(map_->Tiles()[cell], info)) return {};
    return std::string(tileSet.TerrainTypeName(info.TerrainTypeIndex));
}

// A cell outside the ramp layer counts as flat.
uint8_t LinkedEditorResourceLayer::RampOf(PackedCell cell) const {
    const auto& ramps = map_->Ramps();
    return ramps.Contains(cell) ? ramps[cell] : 0;
}

// The view points at the key held by the configuration, so it lasts as long as that entry does. If
// two kinds share an index, the first in iteration order wins.
std::string_view LinkedEditorResourceLayer::KindNameOfIndex(uint8_t kindIndex) const {
    for (const auto& entry : linkedConfig_->ResourceKinds)
        if (entry.second.KindIndex == kindIndex) return entry.first;
    return {};
}

bool LinkedEditorResourceLayer::AllowsKindAt(std::string_view kindName, PackedCell cell) const {
    using namespace LinkedEditorResourceLayerDetail;
    if (map_ == nullptr || IsDisposed() || !map_->Resources().Contains(cell)) return false;
    if (RampOf(cell) > HighestSimpleRamp) return false;
    const Common::ResourceKindDefinition* kind = linkedConfig_->FindKind(kindName);
    if (kind == nullptr || !kind->AllowedTerrain.contains(TileTerrainOf(cell))) return false;
    // For the linked type, suitable terrain under the cell itself is not enough.
    if (kindName != linkedConfig_->LinkedType) return true;
    return std::any_of(std::begin(Neighbours), std::end(Neighbours),
                       [&](CellOffset offset) { return LinkedTypeConnects(cell, cell + offset); });
}

bool LinkedEditorResourceLayer::LinkedTypeConnects(PackedCell from, PackedCell to) const {
    if (map_ == nullptr || !map_->Contains(to)) return false;
    if (placedEntities_ != nullptr) {
        // Hosts are tested before ramp and terrain, so a host links its cell whatever the ground
        // there is.
        for (const Common::EditorPlacedEntity* record : placedEntities_->RecordsAtCell(to))
            if (record != nullptr && IsHostRecord(*record)) return true;
    }
    // From a flat cell, a neighbour with ramp 5 does not link; from a cell with ramp 2, the same
    // neighbour still goes on to the terrain test.
    if (RampOf(from) == 0 && RampOf(to) > LinkedEditorResourceLayerDetail::HighestSimpleRamp) return false;
    const Common::ResourceKindDefinition* linked = linkedConfig_->FindKind(linkedConfig_->LinkedType);
    return linked != nullptr && linked->AllowedTerrain.contains(TileTerrainOf(to));
}

bool LinkedEditorResourceLayer::IsHostRecord(const Common::EditorPlacedEntity& record) const {
    return linkedConfig_->HostEntityTypes.contains(record.TypeName());
}

int32_t LinkedEditorResourceLayer::AddResource(std::string_view kindName, PackedCell cell, int32_t amount) {
    // The base goes first, so the neighbours are updated after the placement has been carried out.
    const int32_t added = EditorResourceField::AddResource(kindName, cell, amount);
    if (map_ == nullptr || IsDisposed()) return added;
    const bool linked = kindName == linkedConfig_->LinkedType;
    const auto& resources = map_->Resources();
    for (CellOffset offset : LinkedEditorResourceLayerDetail::Neighbours) {
        const PackedCell neighbour = cell + offset;
        if (!resources.Contains(neighbour) || resources[neighbour].Kind == 0) continue;
        // True when exactly one of the two is linked: a linked resource placed beside an unlinked
        // one gives false != true and updates it, while two linked ones give true != true and do
        // not.
        if ((KindNameOfIndex(resources[neighbour].Kind) == linkedConfig_->LinkedType) != linked) UpdateCell(neighbour);
    }
    return added;
}

const TypeInfo& LinkedEditorResourceLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LinkedEditorResourceLayer>("LinkedEditorResourceLayer").Base<Common::EditorResourceField>();
    return info;
}

} // namespace Veltor::Tesk
