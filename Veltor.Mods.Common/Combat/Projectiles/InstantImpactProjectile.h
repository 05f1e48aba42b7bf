#pragma once

// A shot without flight: on its first tick the weapon strikes the target
// (the entity fired at for weapons that aim at centres, else the scattered
// aim point), or the first blocker on the way when the shot is blockable,
// and the shot ends. It draws nothing.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

namespace Veltor::Common {

class InstantImpactProjectileConfig;

class InstantImpactProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    InstantImpactProjectile(const ProjectileArgs& args, const InstantImpactProjectileConfig& config);

    void Tick(SimulationWorld& world) override;

    const CommandTarget& Target() const noexcept { return target_; }

private:
    ProjectileArgs args_;
    const InstantImpactProjectileConfig* config_;
    CommandTarget target_;
    bool struck_ = false;
};

} // namespace Veltor::Common
