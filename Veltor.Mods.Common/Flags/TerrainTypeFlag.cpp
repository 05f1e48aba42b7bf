/*
 * Turns the terrain name under an entity into a state flag that is held or given back. Create
 * copies the tile set's terrain names into the component, and both listener calls lead to Update.
 * Update asks TerrainAt for the current name, compares it with the last one seen and touches the
 * token only when they differ.
 */
#include "Veltor.Mods.Common/Flags/TerrainTypeFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

namespace Veltor::Common {

std::unique_ptr<Object> TerrainTypeFlagConfig::Create(EntityInitContext& context) const {
    // Kept in tile set order, because TerrainAt uses a layer's terrain index directly as a
    // position in this list.
    std::vector<std::string> names;
    const GridMap* map = context.World().Map();
    if (map != nullptr && map->Rules() != nullptr)
        for (const TerrainTypeRecord& record : map->Rules()->TileSet().TerrainTypes()) names.push_back(record.Type);
    return std::make_unique<TerrainTypeFlag>(*this, std::move(names));
}

const TypeInfo& TerrainTypeFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainTypeFlagConfig>("TerrainTypeFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &TerrainTypeFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("TerrainTypes", &TerrainTypeFlagConfig::TerrainTypes)
                                      .Creatable();
    return info;
}

std::string TerrainTypeFlag::TerrainAt(const SimEntity& entity, PackedCell cell) const {
    // Dereferenced unchecked: Update returns on a null map, and on a cell outside it, before
    // calling here.
    const GridMap& map = *entity.World().Map();
    if (cell.Layer() == 0) {
        if (map.Rules() == nullptr) return {};
        return std::string(map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell)));
    }
    const SimEntity* worldEntity = entity.World().WorldEntity();
    if (worldEntity == nullptr) return {};
    for (const CustomMovementLayer& layer : worldEntity->All<CustomMovementLayer>()) {
        if (layer.LayerByte() != cell.Layer()) continue;
        const uint8_t index = layer.TerrainIndex(cell);
        // With ten names, index 9 gives the last one and index 10 or above gives an empty name
        // instead of reading past the end.
        return index < terrainTypeNames_.size() ? terrainTypeNames_[index] : std::string();
    }
    return {};
}

void TerrainTypeFlag::Update(SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return;
    const PackedCell cell = entity.Location();
    // Returning here leaves the token and lastTerrain_ untouched, so a held flag stays held until
    // a later call finds a cell on the map.
    if (!map->Contains(cell)) return;
    std::string terrain = TerrainAt(entity, cell);
    if (terrain == lastTerrain_) return;
    // With only "Water" listed, going from "Clear" to "Water" takes the flag and going back
    // releases it. Between two listed types the token already held is kept.
    if (config_.TerrainTypes.contains(terrain) && !config_.FlagName.empty())
        ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
    else
        ConditionalComponent::GiveBackFlag(entity, token_);
    lastTerrain_ = std::move(terrain);
}

const TypeInfo& TerrainTypeFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainTypeFlag>("TerrainTypeFlag")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<GroundPositionListener>();
    return info;
}

} // namespace Veltor::Common
