#pragma once

// The projectile of a weapon: what flies from the firer to the target.
// Rules modules derive their projectiles from it and register them by
// class name; a weapon's "Projectile" entry names one without the
// ProjectileDefinition::ClassSuffix.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string_view>

namespace Veltor {

struct ProjectileArgs;
class WeaponDefinition;
class WorldEffect;

class ProjectileDefinition : public Object {
public:
    // Appended to the projectile entry's value to give the class name.
    static constexpr std::string_view ClassSuffix = "Projectile";

    // The effect that carries one shot through the world; it impacts
    // through ImpactArgs made from the arguments.
    virtual std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const = 0;
    // Called once the weapon has loaded the projectile's fields: checks
    // them (ContentError naming the setting) and derives what it needs.
    virtual void RulesLoaded() {}
    // Called once the weapon that carries the projectile has loaded, for
    // checks against the weapon's own values (ContentError naming the
    // setting).
    virtual void WeaponLoaded(const WeaponDefinition&) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
