#include "Veltor.Mods.Common/Flags/CreationFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/ValueHolders.h"

namespace Veltor::Common {

std::unique_ptr<Object> InitValueFlagConfig::Create(EntityInitContext& context) const {
    const IntValueHolderA* init = context.GetOrDefault<IntValueHolderA>();
    return std::make_unique<InitValueFlag>(*this, init != nullptr ? init->Value() : 0);
}

const TypeInfo& InitValueFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<InitValueFlagConfig>("InitValueFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &InitValueFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("RequiredValue", &InitValueFlagConfig::RequiredValue)
                                      .Creatable();
    return info;
}

void InitValueFlag::Created(SimEntity& entity) {
    if (initValue_ == config_.RequiredValue && !config_.FlagName.empty()) entity.GrantFlag(config_.FlagName);
}

const TypeInfo& InitValueFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<InitValueFlag>("InitValueFlag").Interface<CreatedListener>();
    return info;
}

std::unique_ptr<Object> MapTerrainSetFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<MapTerrainSetFlag>(*this);
}

const TypeInfo& MapTerrainSetFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapTerrainSetFlagConfig>("MapTerrainSetFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &MapTerrainSetFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("TerrainSets", &MapTerrainSetFlagConfig::TerrainSets)
                                      .Creatable();
    return info;
}

void MapTerrainSetFlag::Created(SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr || config_.FlagName.empty()) return;
    if (config_.TerrainSets.contains(map->TileSetId)) entity.GrantFlag(config_.FlagName);
}

const TypeInfo& MapTerrainSetFlag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapTerrainSetFlag>("MapTerrainSetFlag").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
