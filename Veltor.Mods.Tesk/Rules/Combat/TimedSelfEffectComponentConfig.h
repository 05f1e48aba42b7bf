#pragma once

// An entity that can run a timed effect on itself, once, either where it
// stands or after going to a chosen target first (see TimedSelfEffectAction):
// it takes a state flag, calls a companion entity into its cell, plays its
// start animation, lands PeriodicWeapon on itself every EffectPeriod ticks,
// plays DelaySound on tick EffectDelay and ends EffectDuration ticks later
// with FinishSound, FinishWeapon and its own death (by FinishDamageTypes).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class ReadOnlyLookup;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Tesk {

class TimedSelfEffectComponentConfig final : public ConditionalComponentConfig {
public:
    std::optional<std::string> StartAnimation;
    std::optional<std::string> PeriodicWeapon;
    std::string DelaySound;
    std::string FinishSound;
    std::optional<std::string> FinishWeapon;
    std::string SpawnedEntityType;
    std::string GrantedFlag;
    DamageKindSet FinishDamageTypes;
    std::string TargetingCursor{"ability"};
    int32_t EffectPeriod = 1;
    int32_t EffectDelay = 0;
    int32_t EffectDuration = 1;

    // The weapons, resolved at rule load; null when not set.
    const WeaponDefinition* PeriodicWeaponDefinition() const noexcept { return periodicWeapon_; }
    const WeaponDefinition* FinishWeaponDefinition() const noexcept { return finishWeapon_; }
    void SetWeapons(const WeaponDefinition* periodic, const WeaponDefinition* finish) noexcept {
        periodicWeapon_ = periodic;
        finishWeapon_ = finish;
    }

    // ContentError naming the setting for an EffectPeriod of 0, a negative
    // EffectDelay or EffectDuration or both 0 (the effect would never end),
    // a SpawnedEntityType the rules do not describe, or an unknown weapon.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    void CheckTimings(std::string_view owner) const;
    void CheckSpawnedType(const ReadOnlyLookup& descriptors, std::string_view owner) const;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* periodicWeapon_ = nullptr;
    const WeaponDefinition* finishWeapon_ = nullptr;
};

} // namespace Veltor::Tesk
