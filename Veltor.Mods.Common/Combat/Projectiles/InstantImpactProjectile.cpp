/*
 * Resolves a shot in one Tick: the constructor picks an entity or a scattered point as target, and
 * Tick may replace it with a blocker's position before it hands over the impact and queues its own
 * removal.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectile.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

namespace Veltor::Common {

InstantImpactProjectile::InstantImpactProjectile(const ProjectileArgs& args,
                                                 const InstantImpactProjectileConfig& config)
    : args_(args), config_(&config) {
    // Checked first because the next line reads the weapon. A missing firer is accepted, and Tick
    // then passes a null owner to the blocking test.
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Weapon->AimsAtCenter)
        target_ = args.Target;
    else
        target_ = CommandTarget::Position(AimWithInaccuracy(args, config.Inaccuracy, config.InaccuracyKind));
}

void InstantImpactProjectile::Tick(SimulationWorld& world) {
    // Removal is only queued below, so this keeps a further call from striking twice.
    if (struck_) return;
    struck_ = true;
    if (target_.Kind() == TargetKind::None) target_ = CommandTarget::Position(args_.PassiveTarget);
    Int3Position hit;
    if (config_->Blockable &&
        ProjectileBlocker::FindBlockingEntityOnLine(world, args_.Firer ? args_.Firer->Owner() : nullptr, args_.Source,
                                                    target_.CenterPosition(), config_->Width, hit))
        target_ = CommandTarget::Position(hit);
    // Read after the blocking test, so that position and direction both belong to the final
    // target.
    Int3Position at = target_.CenterPosition();
    HandOverImpact(args_, target_, at, at - args_.Source, args_.Facing);
    QueueEffectRemoval(world, *this);
}

} // namespace Veltor::Common
