/*
 * Chooses between two stored targets each tick and fires at the one in use. The commanded target
 * has precedence; the fallback, kept from a release or found by a scan, is used while the
 * commanded one is invalid. An attack that is not queued presets its target before its action
 * starts, and presetAction_ ties that target to the waiting action until the action takes over or
 * drops out of the queue. Each force flag belongs to its target and should change along with it.
 */
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetIdentity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

TrackingAttackComponent::TrackingAttackComponent(SimEntity& entity, const TrackingAttackComponentConfig& config)
    : AttackComponent(entity, config), config_(&config) {}

void TrackingAttackComponent::OnCreated(SimEntity& entity) {
    // These pointers are looked up once and reused by Tick; either may be null, and Tick checks
    // for that.
    groundMover_ = GroundMover::Of(entity);
    autoTarget_ = entity.GetOrDefault<AutoTargetComponent>();
    AttackComponent::OnCreated(entity);
}

// Visibility is settled first, then one suitable weapon is enough. A weapon with minimum 1024 and
// maximum 5120 is passed over at distance 800 or 6000, but another weapon may still accept the
// target. Targets that are neither entities nor frozen images skip the visibility test.
bool TrackingAttackComponent::CanFireAt(SimEntity& entity, const CommandTarget& target, bool forced) const {
    switch (target.Kind()) {
    case TargetKind::Entity:
        if (!target.TargetEntity()->IsVisibleTo(entity.Owner())) return false;
        break;
    case TargetKind::FrozenImage:
        if (target.TargetFrozenImage()->Owner() == nullptr) return false;
        break;
    default: break;
    }
    const Int3Position centre = entity.CenterPosition();
    for (WeaponMount* mount : ChooseWeaponsFor(target, forced)) {
        if (!target.IsInRange(centre, mount->MaximumRange())) continue;
        const WorldLength minimum = mount->Definition().MinRange;
        if (minimum.Length != 0 && target.IsInRange(centre, minimum)) continue;
        if (IsFacingTarget(entity, target, AttackConfig().AimTolerance)) return true;
    }
    return false;
}

void TrackingAttackComponent::ReleaseTarget() {
    // The copy must come before the commanded target is cleared. Calling this again with no
    // commanded target copies the empty one, which also empties the fallback.
    if (config_->KeepReleasedTarget) {
        fallbackTarget_ = commandedTarget_;
        fallbackForce_ = commandedForce_;
        fallbackFromRelease_ = true;
    }
    commandedTarget_ = CommandTarget::None;
    presetAction_ = nullptr;
}

// Unlike ReleaseTarget, this keeps nothing as a fallback. It leaves presetAction_ alone, so
// callers that need it gone reset it themselves.
void TrackingAttackComponent::ClearTargets() {
    commandedTarget_ = CommandTarget::None;
    fallbackTarget_ = CommandTarget::None;
    fallbackFromRelease_ = false;
}

// A fallback found by scanning is not reported, because it does not come from an order. The output
// is written in either case, and is None when the result is false.
bool TrackingAttackComponent::TryGetTarget(CommandTarget& target) const {
    if (commandedTarget_.Kind() != TargetKind::None) {
        target = commandedTarget_;
        return true;
    }
    if (fallbackFromRelease_ && fallbackTarget_.Kind() != TargetKind::None) {
        target = fallbackTarget_;
        return true;
    }
    target = CommandTarget::None;
    return false;
}

// A null action means that no waiting action has to be watched, as when the running attack action
// refreshes its target.
void TrackingAttackComponent::PresetCommandedTarget(CommandTarget target, bool forced,
                                                    std::shared_ptr<EntityAction> action) {
    commandedTarget_ = std::move(target);
    commandedForce_ = forced;
    presetAction_ = std::move(action);
}

void TrackingAttackComponent::Tick(SimEntity& entity) {
    if (IsDisabled()) {
        // Nothing to aim with: no target survives, and the entity stops
        // counting as attacking.
        ClearTargets();
        presetAction_ = nullptr;
        SetIsAttacking(false);
        AttackComponent::Tick(entity);
        return;
    }

    if (presetAction_ != nullptr) {
        const std::shared_ptr<EntityAction> current = entity.CurrentAction();
        const ParticipantObject* owner = entity.Owner();
        // The preset target holds only while its action is directly behind the current one. It is
        // kept up to date for the owner meanwhile, as the action is not yet ticking to do so.
        if (current != nullptr && current->NextAction() == presetAction_) {
            if (owner != nullptr) {
                bool hidden = false;
                commandedTarget_ = ResolveTargetForViewer(commandedTarget_, *owner, hidden);
            }
        } else {
            // This also clears presetAction_, so the release happens once.
            ReleaseTarget();
        }
    }

    // An entity with a ground mover that is off an enabled layer neither fires nor reaches the
    // base tick.
    if (groundMover_ != nullptr && !GroundMover::IsOnEnabledLayer(entity)) return;

    // A valid commanded target shuts out the fallback even when it cannot be fired at yet, so the
    // entity does not turn to other targets during its approach.
    if (commandedTarget_.IsValidFor(entity.Owner())) {
        SetIsAttacking(CanFireAt(entity, commandedTarget_, commandedForce_));
        if (IsAttacking()) FireWeapons(entity, commandedTarget_);
    } else {
        bool attacking = false;
        // A fallback that can be hit now is kept; scanning starts only when it cannot.
        if (fallbackTarget_.IsValidFor(entity.Owner())) attacking = CanFireAt(entity, fallbackTarget_, fallbackForce_);
        if (!attacking && config_->ScanWhenIdle && autoTarget_ != nullptr && !autoTarget_->IsDisabled() &&
            autoTarget_->Stance() >= ScanLevel) {
            // The scan result replaces the old fallback even when nothing was found. Stance 1 does
            // not get here; stance 2 does.
            fallbackTarget_ = autoTarget_->ScanForTarget(entity, false, false, false);
            fallbackForce_ = false;
            // Marks the target as found by scanning, so TryGetTarget does not pass it off as an
            // ordered one.
            fallbackFromRelease_ = false;
            if (fallbackTarget_.IsValidFor(entity.Owner())) attacking = CanFireAt(entity, fallbackTarget_, false);
        }
        SetIsAttacking(attacking);
        if (attacking) FireWeapons(entity, fallbackTarget_);
    }

    AttackComponent::Tick(entity);
}

std::shared_ptr<EntityAction> TrackingAttackComponent::GetAttackAction(SimEntity& entity, AttackSource source,
                                                                       const CommandTarget& target, bool allowMove,
                                                                       bool forced,
                                                                       std::optional<ArgbColor> lineColour) {
    // A new order on the target kept from a forced attack stays forced, even if the order itself
    // does not ask for it.
    if (fallbackFromRelease_ && fallbackForce_ && target == fallbackTarget_) forced = true;
    return std::make_shared<TrackingAttackAction>(*this, entity, static_cast<int32_t>(source), target, allowMove,
                                                  forced, lineColour);
}

void TrackingAttackComponent::OnAttackQueued(SimEntity&, const std::shared_ptr<EntityAction>& action,
                                             const CommandTarget& target, bool queued, bool forced) {
    // A queued attack takes over the target when its action starts.
    if (!queued) PresetCommandedTarget(target, forced, action);
}

void TrackingAttackComponent::OnStopCommand(SimEntity& entity) {
    // Both targets go, so a stopped entity does not carry on with a target kept from its last
    // order.
    ClearTargets();
    AttackComponent::OnStopCommand(entity);
}

void TrackingAttackComponent::ReleaseEntityReferences(SimEntity&) {
    ClearTargets();
    // The shared pointer would otherwise keep the action alive, along with the target stored in
    // it.
    presetAction_ = nullptr;
}

void TrackingAttackComponent::OnAutoTargetLevelChanged(SimEntity& entity, AutoTargetComponent& autoTarget,
                                                       int32_t oldLevel, int32_t newLevel) {
    // This touches the fallback alone; the running attack action judges the commanded target in
    // its own StanceChanged.
    if (LevelFallRejects(entity, autoTarget, fallbackTarget_, fallbackForce_, oldLevel, newLevel))
        fallbackTarget_ = CommandTarget::None;
}

const TypeInfo& TrackingAttackComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TrackingAttackComponent>("TrackingAttackComponent")
                                      .Base<AttackComponent>()
                                      .Interface<StanceChangeListener>()
                                      .Interface<EntityReferenceHolder>()
                                      .NonPublicField("commandedTarget", &TrackingAttackComponent::commandedTarget_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
