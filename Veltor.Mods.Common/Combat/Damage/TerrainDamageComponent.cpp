/*
 * Damages an entity in the world's name while it stands on listed terrain. Each enabled tick
 * lowers the countdown first and looks at the terrain only once the countdown has run out, so the
 * map lookup is skipped between hits. Only a hit sets the countdown again.
 */
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamageComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

std::unique_ptr<Object> TerrainDamageComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<TerrainDamageComponent>(this);
}

const TypeInfo& TerrainDamageComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainDamageComponentConfig>("TerrainDamageComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DamageKinds", &TerrainDamageComponentConfig::DamageKinds)
                                      .Field("Terrain", &TerrainDamageComponentConfig::Terrain)
                                      .Field("Damage", &TerrainDamageComponentConfig::Damage)
                                      .Field("IntervalTicks", &TerrainDamageComponentConfig::IntervalTicks)
                                      .Creatable();
    return info;
}

// Each check clears the way for the next: the location is read only with a position, and the
// terrain type only for a cell the map contains. Names must match exactly, including case.
bool TerrainDamageComponent::OnListedTerrain(const SimEntity& entity) const {
    const auto& terrain = Config().Terrain;
    if (terrain.empty() || entity.Position() == nullptr) return false;
    const GridMap* map = entity.World().Map();
    if (map == nullptr || map->Rules() == nullptr) return false;
    const PackedCell cell = entity.Location();
    if (!map->Contains(cell)) return false;
    const std::string_view name = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    return terrain.find(std::string(name)) != terrain.end();
}

void TerrainDamageComponent::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    // Runs off the listed terrain too, and goes on below zero until a hit, which is why the test
    // below is for less than 1 and not for exactly 0.
    --countdown_;
    if (countdown_ >= 1) return;
    if (!entity.InWorld() || !OnListedTerrain(entity)) return;
    entity.ApplyDamage(entity.World().WorldEntity(), DamageRecord(Config().DamageKinds, Config().Damage));
    // With IntervalTicks 3 the next ticks leave 2, 1 and 0, so the next hit comes on the third.
    // Both 1 and 0 are already below 1 after a single decrement.
    countdown_ = Config().IntervalTicks;
}

const TypeInfo& TerrainDamageComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainDamageComponent>("TerrainDamageComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
