/*
 * Resolves the configured weapon name once at load and detonates that weapon when the pickup is
 * activated. RuleSetLoaded leaves a pointer in the config, which Activate reads, so no name lookup
 * happens at activation.
 */
#include "Veltor.Mods.Common/Pickups/WeaponEffect.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponDetonation.h"

#include <memory>

namespace Veltor::Common {

void WeaponEffectConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    PickupEffectConfig::RuleSetLoaded(rules, owner);
    // Just the address is kept: the rule set's weapons must stay in place as long as this config
    // is used.
    weapon_ = &ResolveWeaponName(rules.Weapons(), Weapon);
}

std::unique_ptr<Object> WeaponEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponEffect>(context, *this);
}

const TypeInfo& WeaponEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WeaponEffectConfig>("WeaponEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("Weapon", &WeaponEffectConfig::Weapon)
                                      .Creatable();
    return info;
}

void WeaponEffect::Activate(SimEntity& collector) {
    // Without a resolved weapon the detonation is skipped, yet the base effect still runs.
    if (const WeaponDefinition* weapon = config_->WeaponDefinitionOf())
        DetonateWeapon(*weapon, collector.CenterPosition(), collector);
    PickupEffect::Activate(collector);
}

const TypeInfo& WeaponEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WeaponEffect>("WeaponEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
