/*
 * Builds an impact's arguments from nothing or from a projectile's, in both cases with a modifier
 * list that is not null.
 */
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"

#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"

namespace Veltor {

const ImpactArgs::DamageModifierList& ImpactArgs::NoDamageModifiers() {
    static const DamageModifierList empty = std::make_shared<const std::vector<int32_t>>();
    return empty;
}

ImpactArgs::ImpactArgs() : damageModifiers(NoDamageModifiers()) {}

// The impact position and orientation keep their defaults here until they are set.
ImpactArgs::ImpactArgs(const ProjectileArgs& args)
    : weapon(args.Weapon), damageModifiers(args.DamageModifiers ? args.DamageModifiers : NoDamageModifiers()),
      firer(args.Firer), target(args.Target), sourcePosition(args.Source), extraTriple(args.ExtraTriple) {}

} // namespace Veltor
