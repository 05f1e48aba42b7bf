/*
 * Looks up a weapon by name when the rules load and detonates it when a blow carries the entity
 * across the damage threshold. The config holds the resolved pointer, and the component adds one
 * flag, hasFired_, which blocks further shots once FireOnce has set it.
 */
#include "Veltor.Mods.Common/Combat/Reactions/DamageStateWeapon.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponDetonation.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

void DamageStateWeaponConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // The pointer does not own the definition, which must outlive this config.
    weapon_ = WeaponName.empty() ? nullptr : &ResolveWeaponName(rules.Weapons(), WeaponName);
}

std::unique_ptr<Object> DamageStateWeaponConfig::Create(EntityInitContext&) const {
    return std::make_unique<DamageStateWeapon>(this);
}

const TypeInfo& DamageStateWeaponConfig::StaticType() {
    using C = DamageStateWeaponConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DamageStateWeaponConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("DamageStateThreshold", &C::DamageStateThreshold)
                                      .Field("FireOnce", &C::FireOnce)
                                      .Creatable();
    return info;
}

void DamageStateWeapon::OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) {
    if (!entity.InWorld() || hasFired_ || IsDisabled()) return;
    const int32_t threshold = Config().DamageStateThreshold;
    // Fires on the crossing, not on the level: with a threshold of 8, going from 4 to 16 fires, 8
    // to 16 does not. After a return below 8 the next crossing fires again unless FireOnce is set.
    if (static_cast<int32_t>(event.NewState) < threshold || static_cast<int32_t>(event.PreviousState) >= threshold)
        return;
    const WeaponDefinition* weapon = Config().Weapon();
    if (weapon == nullptr) return;
    // Set before the detonation, so a blast that hurts this entity finds the flag already up.
    if (Config().FireOnce) hasFired_ = true;
    DetonateWeapon(*weapon, entity.CenterPosition(), event.Attacker != nullptr ? *event.Attacker : entity);
}

const TypeInfo& DamageStateWeapon::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DamageStateWeapon>("DamageStateWeapon")
                                      .Base<ConditionalComponent>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
