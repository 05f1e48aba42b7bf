/*
 * Adjusts the weight of a unit-spawning pickup and leaves the spawning itself to the base class.
 * ShareFor first runs the inherited placement test, then picks one of two configured weights by
 * scanning the world for a base of the collector's owner.
 */
#include "Veltor.Mods.Common/Pickups/ReinforcementEffect.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Markers/BaseMarker.h"

#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> ReinforcementEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ReinforcementEffect>(context, *this);
}

const TypeInfo& ReinforcementEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReinforcementEffectConfig>("ReinforcementEffectConfig")
                                      .Base<SpawnUnitsEffectConfig>()
                                      .Field("NoBaseShares", &ReinforcementEffectConfig::NoBaseShares)
                                      .Creatable();
    return info;
}

bool ReinforcementEffect::OwnerHasBase(const SimEntity& collector) {
    // Owners are compared as pointers, so for an ownerless collector a marker without an owner
    // counts. The scan stops at the first match.
    for (const auto& [id, entity] : collector.World().EntitiesById())
        if (entity != nullptr && entity->Owner() == collector.Owner() && entity->GetOrDefault<BaseMarker>() != nullptr)
            return true;
    return false;
}

int32_t ReinforcementEffect::ShareFor(SimEntity& collector) {
    // Placement outranks need: a side without a base still gets 0 when one listed type has no
    // cell.
    if (!CanPlaceAll(collector)) return 0;
    return OwnerHasBase(collector) ? EffectConfig().DrawWeight : config_->NoBaseShares;
}

const TypeInfo& ReinforcementEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReinforcementEffect>("ReinforcementEffect").Base<SpawnUnitsEffect>();
    return info;
}

} // namespace Veltor::Common
