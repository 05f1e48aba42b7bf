#pragma once

// One impact of one weapon, as every warhead of the weapon sees it: the
// weapon, the damage modifiers in force, the firer, the target (a copy),
// where the shot came from when that is known, and three values the
// projectile carried.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {

class SimEntity;
class WeaponDefinition;
struct ProjectileArgs;

class ImpactArgs {
public:
    using DamageModifierList = std::shared_ptr<const std::vector<int32_t>>;

    // The one empty list shared by every impact without modifiers.
    static const DamageModifierList& NoDamageModifiers();

    // Only the damage modifiers set (to the shared empty list).
    ImpactArgs();
    // The projectile's weapon, modifiers, firer and target, its source
    // position (set) and its three values.
    explicit ImpactArgs(const ProjectileArgs& args);
    ImpactArgs(const ImpactArgs&) = default;
    ImpactArgs& operator=(const ImpactArgs&) = default;

    const WeaponDefinition* weapon = nullptr;
    DamageModifierList damageModifiers;
    std::shared_ptr<SimEntity> firer;
    CommandTarget target;
    std::optional<Int3Position> sourcePosition;
    std::array<int32_t, 3> extraTriple{};
    // Where the shot struck (for a shot that hit an entity, its centre) and
    // the direction it came in, as the projectile sets them.
    Int3Position impactPosition{};
    IntRotation impactOrientation{};
};

} // namespace Veltor
