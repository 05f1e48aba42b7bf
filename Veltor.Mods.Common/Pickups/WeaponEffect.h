#pragma once

// A pickup effect that fires a weapon of the rules at its collector's
// centre, credited to the collector. The weapon name is looked up in lower
// case when the rules load, and a weapon the rules lack is refused then.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <string>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class WeaponEffectConfig final : public PickupEffectConfig {
public:
    std::string Weapon;

    // ContentError with the lower-case name when the rules have no such weapon.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // Null until the rules are loaded.
    const WeaponDefinition* WeaponDefinitionOf() const noexcept { return weapon_; }
    void SetWeaponDefinition(const WeaponDefinition* weapon) noexcept { weapon_ = weapon; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* weapon_ = nullptr;
};

class WeaponEffect final : public PickupEffect {
public:
    WeaponEffect(EntityInitContext& context, const WeaponEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponEffectConfig* config_;
};

} // namespace Veltor::Common
