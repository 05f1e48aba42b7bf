/*
 * Sets off a list of weapons at an entity's centre again and again, driven by a countdown that
 * falls by one per tick. The configuration turns its weapon names into definitions when the rules
 * load; Tick walks that resolved list, so an empty one fires nothing. Being enabled puts the
 * countdown back to its starting value, whatever was left of it.
 */
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeapon.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponDetonation.h"

namespace Veltor::Common {

void PeriodicWeaponConfig::ResolveWeapons(const RuleSet& rules) {
    weapons_ = ResolveWeaponNames(rules.Weapons(), WeaponNames);
}

void PeriodicWeaponConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    ResolveWeapons(rules);
}

std::unique_ptr<Object> PeriodicWeaponConfig::Create(EntityInitContext&) const {
    return std::make_unique<PeriodicWeapon>(this);
}

const TypeInfo& PeriodicWeaponConfig::StaticType() {
    using C = PeriodicWeaponConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PeriodicWeaponConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("WeaponNames", &C::WeaponNames)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Field("Interval", &C::Interval)
                                      .Creatable();
    return info;
}

void PeriodicWeapon::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    RestartDelay();
}

void PeriodicWeapon::Tick(SimEntity& entity) {
    // Both tests come before the countdown is touched, so the second condition holds it still:
    // paused at 7, it goes on from 7.
    if (IsDisabled() || SecondConditionMet()) return;
    if (countdown_ > 0) {
        --countdown_;
        return;
    }
    // Reloaded before firing. With Interval 2 the next two ticks count down to 0 and the third
    // fires; with 0 or less every running tick fires.
    countdown_ = Config().Interval;
    for (const WeaponDefinition* weapon : Config().Weapons()) {
        const Int3Position centre = entity.CenterPosition();
        DetonateWeapon(*weapon, centre, entity);
        PlayWeaponReport(*weapon, entity, centre);
    }
}

const TypeInfo& PeriodicWeapon::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PeriodicWeapon>("PeriodicWeapon")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
