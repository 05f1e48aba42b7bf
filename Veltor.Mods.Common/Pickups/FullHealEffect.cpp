/*
 * Restores the health of the collector's owner's entities by dealing them negative damage.
 * Activate first copies the matching entities into a list, then filters and heals from that list,
 * and runs the base activation last. Healing goes through ApplyDamage and does not set hit points
 * directly.
 */
#include "Veltor.Mods.Common/Pickups/FullHealEffect.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> FullHealEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FullHealEffect>(context, *this);
}

const TypeInfo& FullHealEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FullHealEffectConfig>("FullHealEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("ValidTargetTypes", &FullHealEffectConfig::ValidTargetTypes)
                                      .Creatable();
    return info;
}

void FullHealEffect::Activate(SimEntity& collector) {
    // Collected first: listeners of the healing may change the world's table.
    std::vector<std::shared_ptr<SimEntity>> owned;
    // Shared pointers keep the listed entities alive through the loop below, whatever the healing
    // sets off.
    for (const auto& [id, entity] : collector.World().EntitiesById())
        if (entity != nullptr && entity->Owner() == collector.Owner()) owned.push_back(entity);
    for (const std::shared_ptr<SimEntity>& entity : owned) {
        // Tested here and not while collecting, since an earlier healing may have changed it.
        if (entity->IsDead()) continue;
        // An empty ValidTargetTypes admits all types.
        if (!config_->ValidTargetTypes.IsEmpty() && !entity->AllTargetTypes().Overlaps(config_->ValidTargetTypes))
            continue;
        // At 40 of 100 hit points the damage is 40 - 100 = -60, which fills the gap exactly; at
        // full health it is 0.
        for (Health& health : entity->All<Health>())
            health.ApplyDamage(*entity, entity.get(), DamageRecord({}, health.HitPoints() - health.MaxHitPoints()),
                               true);
    }
    PickupEffect::Activate(collector);
}

const TypeInfo& FullHealEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FullHealEffect>("FullHealEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
