#pragma once

// The rules of an entity that sets off a weapon at a point fixed to
// itself, over and over, with the weapon's own burst, burst delays, reload
// delay and sounds, paying one round of an ammunition pool per shot when it
// has that pool. Enabling it again starts the cycle over when
// ResetOnEnable.
//
//     PeriodicWeapon:
//         Weapon: SparkDischarge
//         LocalOffset: 0, 0, 256

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Yarv2 {

class PeriodicWeaponConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultAmmoPool = "primary";

    std::string Weapon;
    std::string AmmoPool{DefaultAmmoPool};
    bool ResetOnEnable = true;
    // In the entity's own frame.
    Int3Offset LocalOffset{};

    // The weapon Weapon names, once the rules are loaded.
    const WeaponDefinition& ResolvedWeapon() const;
    // ContentError naming the type for a weapon the rules do not define, a
    // burst below 1, or burst delays that are neither one value nor one for
    // every shot but the last.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // The checks of the weapon's burst alone.
    static void CheckBurst(const WeaponDefinition& weapon);
    void SetResolvedWeapon(const WeaponDefinition* weapon) noexcept { weapon_ = weapon; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* weapon_ = nullptr;
};

} // namespace Veltor::Yarv2
