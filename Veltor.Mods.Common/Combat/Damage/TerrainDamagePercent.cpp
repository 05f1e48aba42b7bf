/*
 * Answers, for each piece of damage, what percentage the terrain under the entity makes of it.
 * Created must have stored the entity first; until then the answer is a neutral 100. The method
 * only returns the percentage and changes neither the damage nor the entity.
 */
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamagePercent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

std::unique_ptr<Object> TerrainDamagePercentConfig::Create(EntityInitContext&) const {
    return std::make_unique<TerrainDamagePercent>(this);
}

const TypeInfo& TerrainDamagePercentConfig::StaticType() {
    using C = TerrainDamagePercentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TerrainDamagePercentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TerrainPercents", &C::TerrainPercents)
                                      .Field("ModifyAllyHealing", &C::ModifyAllyHealing)
                                      .Creatable();
    return info;
}

// The pointer is kept, not a copy of the rules, so the configuration must outlive the component.
// Refusing null here lets the other methods use it unchecked.
TerrainDamagePercent::TerrainDamagePercent(const TerrainDamagePercentConfig* config) : config_(config) {
    if (config == nullptr) throw ArgumentNullError("config");
}

int32_t TerrainDamagePercent::DamagePercent(SimEntity* attacker, const DamageRecord& damage) {
    if (entity_ == nullptr) return 100;
    // Decided before any terrain lookup. Healing that has no attacker, or whose attacker has no
    // owner, falls through and is scaled like damage.
    if (!config_->ModifyAllyHealing && damage.Amount() < 0 && attacker != nullptr && attacker->Owner() != nullptr &&
        attacker->Owner()->IsAlliedWith(entity_->Owner()))
        return 100;
    const GridMap* map = entity_->World().Map();
    if (map == nullptr || map->Rules() == nullptr) return 100;
    // Goes by the centre position, not by Location as TerrainDamageComponent does.
    const PackedCell cell = map->CellOfPosition(entity_->CenterPosition());
    if (!map->Contains(cell)) return 100;
    const std::string_view type = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    const int32_t* percent = config_->TerrainPercents.Find(type);
    // A null pointer means the type is not listed. A listed 0 is a real entry and is returned as
    // 0, not replaced by 100.
    return percent != nullptr ? *percent : 100;
}

const TypeInfo& TerrainDamagePercent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainDamagePercent>("TerrainDamagePercent")
                                      .Interface<CreatedListener>()
                                      .Interface<DamageModifier>();
    return info;
}

} // namespace Veltor::Common
