#pragma once

// What a weapon hands the projectile it launches: the shot as the impact
// will see it (see ImpactArgs), where it starts and three values of the
// firing component's own.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

#include <array>
#include <cstdint>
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
};

} // namespace Veltor
