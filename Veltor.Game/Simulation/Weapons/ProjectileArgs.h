#pragma once

// What a weapon hands the projectile it launches: the shot as the impact
// will see it (see ImpactArgs), where it starts and three values of the
// firing component's own.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor {

class SimEntity;
class WeaponDefinition;

struct ProjectileArgs {
    using DamageModifierList = std::shared_ptr<const std::vector<int32_t>>;

    const WeaponDefinition* Weapon = nullptr;
    DamageModifierList DamageModifiers;
    std::shared_ptr<SimEntity> Firer;
    CommandTarget Target;
    Int3Position Source{};
    std::array<int32_t, 3> ExtraTriple{};
    // Percentages of the firer applied to the projectile's inaccuracy and
    // to the weapon's range.
    std::vector<int32_t> InaccuracyModifiers;
    std::vector<int32_t> RangeModifiers;
    // The muzzle's yaw at the time of firing, and the point the mount aimed
    // at (Target is what it fired at).
    TurnAngle Facing{};
    Int3Position PassiveTarget{};
    // The muzzle's yaw and position now, for shots that follow the muzzle;
    // empty when the mount gives none.
    std::function<TurnAngle()> CurrentFacing;
    std::function<Int3Position()> CurrentSource;
};

} // namespace Veltor
