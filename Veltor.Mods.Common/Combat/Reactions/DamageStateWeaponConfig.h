#pragma once

// Detonates a weapon at the entity's centre when its damage state rises to
// DamageStateThreshold or past it (1, 2, 4, 8, 16, 32 from intact to
// wrecked), the attacker of that blow firing it; with FireOnce at most once.
// Without a WeaponName it never goes off.
//
//     DamageStateWeapon:
//         WeaponName: FuelLeak
//         DamageStateThreshold: 16
//         FireOnce: true

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class DamageStateWeaponConfig : public ConditionalComponentConfig {
public:
    std::string WeaponName;
    int32_t DamageStateThreshold = 8;
    bool FireOnce = false;

    const WeaponDefinition* Weapon() const noexcept { return weapon_; }
    void SetWeapon(const WeaponDefinition* weapon) noexcept { weapon_ = weapon; }

    // ContentError for a name the rules do not define.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* weapon_ = nullptr;
};

} // namespace Veltor::Common
