/*
 * Moves a beam through the world tick by tick and lets its weapon strike what lies along it. The
 * constructor fixes speed, end point and flight time; Tick then advances the head, ties the tail
 * to the muzzle or sends it after the head, shortens the beam at a blocker and deals damage, in
 * that order. Head and tail share one flight time, length_, and each counts its own ticks against
 * it. Stop is the single switch from emitting to running out, and the effect is queued for removal
 * when both ends have arrived.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectile.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

// 1024 long along the facing.
Int3Offset Along(TurnAngle facing) { return Int3Offset(0, -1024, 0).Rotate(IntRotation::FromYaw(facing)); }

} // namespace

TravellingBeamProjectile::TravellingBeamProjectile(const ProjectileArgs& args,
                                                   const TravellingBeamProjectileConfig& config, ArgbColor colour)
    : config_(&config), args_(args), colour_(colour) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw ArgumentNullError("args.Firer");
    attack_ = args.Firer->GetOrDefault<AttackComponent>();
    // The speed is drawn before the inaccuracy. Both use the world's shared generator, so swapping
    // the two would change the outcome of every scattered shot with a speed range.
    speed_ = PickLaunchValue(args.Firer->World().SharedRandom(), config.SpeedValues());
    head_ = tail_ = args.Source;
    target_ = AimWithInaccuracy(args, config.Inaccuracy, config.InaccuracyKind);
    facing_ = (target_ - head_).Yaw();
    const int32_t toCentre = (args.Firer->CenterPosition() - target_).Length();
    const int32_t shortBy = config.MinimumDistance.Length - toCentre;
    // The larger of the missing distance and BeyondTarget wins; they are not added. With
    // MinimumDistance 1000, BeyondTarget 200 and a target 300 from the centre, 700 is missing and
    // the end moves 700 further; at 900 only 100 is missing, so it moves 200.
    const int32_t extra = shortBy <= 0 ? config.BeyondTarget.Length : std::max(shortBy, config.BeyondTarget.Length);
    target_ = target_ + Along(facing_) * extra / 1024;
    length_ = FlightTicks(target_ - head_, speed_);
    range_ = ApplyPercentModifiers(args.Weapon->Range.Length, args.RangeModifiers);
}

void TravellingBeamProjectile::Stop() noexcept {
    tailMoving_ = true;
    firing_ = false;
}

bool TravellingBeamProjectile::IsComplete() const noexcept {
    // The flags alone do not suffice, as tailMoving_ is also false before the tail sets off.
    // Because length_ is at least 1, a tail count of 0 can never pass for an arrival.
    return !headMoving_ && headTicks_ >= length_ && !tailMoving_ && tailTicks_ >= length_;
}

bool TravellingBeamProjectile::OutOfReach(Int3Position point) const {
    // Measured from the current muzzle, which Tick updates, so a moving firer can bring a point
    // out of reach. With range_ 5000 and BeyondTarget 500, 5500 is still within reach and 5501 is
    // not.
    return (point - args_.Source).Length() > config_->BeyondTarget.Length + range_;
}

void TravellingBeamProjectile::Track() {
    // After Stop the end is no longer tracked, so the tail runs towards a point that stays put.
    if (!firing_ || !args_.Target.IsValidFor(args_.Firer->Owner())) return;
    Int3Position point = target_;
    if (args_.Weapon->AimsAtCenter) {
        point = args_.Target.CenterPosition();
    } else {
        const CommandTarget::PositionList positions = args_.Target.Positions();
        if (positions == nullptr || positions->empty()) return;
        point = ClosestPositionTo(*positions, args_.Source);
    }
    if (OutOfReach(point)) {
        Stop();
        return;
    }
    // The head's ticks were measured once; the end moves, the count stays.
    facing_ = (point - args_.Source).Yaw();
    target_ = point + Along(facing_) * config_->BeyondTarget.Length / 1024;
}

void TravellingBeamProjectile::Tick(SimulationWorld& world) {
    if (config_->TrackTarget) Track();

    ++headTicks_;
    if (headTicks_ < length_) {
        if (headMoving_)
            head_ = Int3Position::LerpQuadratic(args_.Source, target_, TurnAngle::Zero, headTicks_, length_);
    } else {
        head_ = target_;
        headMoving_ = false;
    }

    SimEntity& firer = *args_.Firer;
    // The muzzle is followed only until the tail's first step. From then on args_.Source is fixed,
    // which gives the tail's interpolation a steady origin.
    if (tailTicks_ < 1 && firer.InWorld() && !firer.IsDead()) {
        if (args_.CurrentSource) args_.Source = args_.CurrentSource();
        tail_ = args_.Source;
    }

    // Must come before the tail step, so that the tail moves in the very tick the beam stops. With
    // Duration 10 and length_ 10, the tail takes its first step on head tick 10 and arrives on
    // head tick 19.
    if (headTicks_ >= config_->Duration || firer.IsDead() || (attack_ != nullptr && !attack_->IsAttacking()) ||
        OutOfReach(args_.PassiveTarget))
        Stop();

    if (tailMoving_) {
        ++tailTicks_;
        if (tailTicks_ < length_) {
            tail_ = Int3Position::LerpQuadratic(args_.Source, target_, TurnAngle::Zero, tailTicks_, length_);
        } else {
            tail_ = target_;
            tailMoving_ = false;
        }
    }

    Int3Position hit;
    if (config_->Blockable &&
        ProjectileBlocker::FindBlockingEntityOnLine(world, firer.Owner(), tail_, head_, config_->Width, hit)) {
        head_ = hit;
        target_ = head_;
        // The head counts as arrived at the blocker: with 5 head ticks of a planned 10, length_
        // becomes 5, and the tail needs no more than that either.
        length_ = std::min(headTicks_, length_);
    }

    // The head count goes on after arrival and after Stop, so strikes continue while the tail runs
    // out. An interval of 3 strikes on head ticks 3, 6, 9 and so on.
    if (headTicks_ % config_->DamageInterval == 0) {
        const TurnAngle yaw = args_.CurrentFacing ? args_.CurrentFacing() : args_.Facing;
        for (SimEntity* entity : FindEntitiesOnLine(world, tail_, head_, config_->Width, false)) {
            const int32_t share = config_->InterpolateByDistance((args_.Source - entity->CenterPosition()).Length());
            ProjectileArgs shot = args_;
            // Each struck entity gets its own list. Adding to the launch's shared list would pile
            // up the shares of earlier entities and ticks.
            auto modifiers = std::make_shared<std::vector<int32_t>>();
            if (args_.DamageModifiers != nullptr) *modifiers = *args_.DamageModifiers;
            modifiers->push_back(share);
            shot.DamageModifiers = std::move(modifiers);
            HandOverImpact(shot, CommandTarget::Entity(entity->shared_from_this()), entity->CenterPosition(),
                           target_ - args_.Source, yaw);
        }
    }

    if (IsComplete()) QueueEffectRemoval(world, *this);
}

RenderableList TravellingBeamProjectile::Renderables(const WorldDrawView&) const {
    RenderableList items;
    // Visible affects drawing alone; a hidden beam still moves and strikes.
    if (IsComplete() || !config_->Visible) return items;
    const SimulationWorld& world = args_.Firer->World();
    if (world.NotVisibleAtPosition(tail_) && world.NotVisibleAtPosition(head_)) return items;
    items.push_back(
        BeamSegment(head_, tail_ - head_, config_->DrawMode, config_->Width.Length, colour_, config_->DepthOffset));
    return items;
}

} // namespace Veltor::Common
