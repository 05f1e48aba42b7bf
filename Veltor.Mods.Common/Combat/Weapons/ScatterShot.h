#pragma once

// What components that fire weapons by themselves (not through a weapon
// mount) need: weapon names resolved against the rules, the entity's
// weapon modifiers gathered for a launch, and the end-of-frame launch of
// one thrown shot with its report sound.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WeaponDefinition;
}

namespace Veltor::Common {

// The weapon stored under the name in lower case; ContentError naming
// the lower-case key when the rules do not define it.
const WeaponDefinition& ResolveWeaponName(const RuleSet::WeaponTable& weapons, std::string_view name);
// Every name resolved, in list order.
std::vector<const WeaponDefinition*> ResolveWeaponNames(const RuleSet::WeaponTable& weapons,
                                                        std::span<const std::string> names);

// A thrown shot does not turn with anything: its current facing is zero.
TurnAngle ZeroFacing() noexcept;

// The damage, inaccuracy and range percentages of the entity's modifier
// components, each kind in component order, put into the shot's args.
void CollectWeaponModifiers(const SimEntity& entity, ProjectileArgs& args);

// The entity that throws the shots of one run, shared by all of them.
struct ScatterSource {
    SimEntity* Entity = nullptr;
};
// The source entity's centre at the moment it is asked.
std::function<Int3Position()> SourceCentreOf(std::shared_ptr<const ScatterSource> source);

// Launches the shot: nothing at all for a weapon without a projectile;
// otherwise the projectile (when one is made) joins the world at once and
// one of the weapon's report sounds plays at the source's centre.
// NullReferenceError without a source entity or weapon.
void LaunchScatterShot(SimulationWorld& world, const ProjectileArgs& args, const ScatterSource& source);
// The same as a task for SimulationWorld::AddFrameEndTask.
std::function<void(SimulationWorld&)> ScatterShotTask(ProjectileArgs args, std::shared_ptr<const ScatterSource> source);

} // namespace Veltor::Common
