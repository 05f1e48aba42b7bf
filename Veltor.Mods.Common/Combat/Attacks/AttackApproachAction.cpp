/*
 * Brings an entity into weapon range of a target, turns it and fires, tick after tick. Each tick
 * resolves the target afresh; while it can be seen, its place, owner and kinds are remembered, and
 * once it is lost the entity walks to the remembered place and the action ends there. Otherwise
 * each attack component reports whether it is moving, turning or attacking, and the action goes on
 * while one of them does. Moves run as child actions, with a countdown armed for each.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackRangeBand.h"
#include "Veltor.Mods.Common/Combat/Attacks/RevealRangeSource.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

namespace {

// Null for a missing mover as well as for one of another sort.
GroundMover* GroundMoverOf(EntityMover* mover) { return dynamic_cast<GroundMover*>(mover); }

} // namespace

// A null mover_ is the sole sign that moving is not allowed, and later steps test just that.
// Members are initialised in declaration order, so mover_ has to be declared before groundMover_,
// and groundMover_ before countdown_.
AttackApproachAction::AttackApproachAction(SimEntity& entity, CommandTarget target, bool allowMove, bool forced,
                                           std::optional<ArgbColor> lineColour)
    : mover_(allowMove ? entity.GetOrDefault<EntityMover>() : nullptr), groundMover_(GroundMoverOf(mover_)),
      facing_(entity.GetOrDefault<FacingMover>()), countdown_(entity.World(), groundMover_), target_(std::move(target)),
      forced_(forced), targetLineColour_(lineColour) {
    // Chosen once: a component that is disabled now does not join when it is enabled later.
    for (AttackComponent& attack : entity.All<AttackComponent>())
        if (!attack.IsDisabled()) attacks_.push_back(&attack);
    for (RevealRangeSource& source : entity.All<RevealRangeSource>()) revealRangeSources_.push_back(&source);

    const TargetKind kind = target_.Kind();
    // An entity the owner cannot see is not remembered, so its position is not given away. This
    // comes after attacks_ is filled, because the remembered range is worked out from it.
    if ((kind == TargetKind::Entity && target_.TargetEntity()->IsVisibleTo(entity.Owner())) ||
        kind == TargetKind::FrozenImage || kind == TargetKind::Terrain)
        Remember(entity);
}

void AttackApproachAction::Remember(SimEntity&) {
    // Kept as a bare position, which does not depend on the target entity still being there or in
    // sight.
    rememberedTarget_ = CommandTarget::Position(target_.CenterPosition());
    attackRange_ = CombinedReach(attacks_, target_);
    switch (target_.Kind()) {
    case TargetKind::Entity:
        targetOwner_ = target_.TargetEntity()->Owner();
        targetKindKey_ = target_.TargetEntity()->CollectFromEnabledComponents();
        break;
    case TargetKind::FrozenImage:
        targetOwner_ = target_.TargetFrozenImage()->Owner();
        targetKindKey_ = target_.TargetFrozenImage()->TargetTypes();
        break;
    default: break;
    }
}

const TypeInfo& AttackApproachAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackApproachAction>("AttackApproachAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>()
                                      .Interface<StanceChangeListener>();
    return info;
}

// Without an owner there is no viewer to resolve for, so the target stays as it is and counts as
// unchanged.
CommandTarget AttackApproachAction::ResolveTarget(SimEntity& entity, bool& changed) {
    changed = false;
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return target_;
    return ResolveTargetForViewer(target_, *owner, changed);
}

WorldLength AttackApproachAction::RangeVersusTarget(const AttackComponent& attack) const {
    return attack.MaximumRangeVersus(target_);
}

// Needs a mover, which the callers check first. False means that the mover gave no action; the
// countdown is then not armed.
bool AttackApproachAction::QueueApproach(SimEntity& entity, WorldLength minimum, WorldLength maximum,
                                         Int3Position initialPosition) {
    std::shared_ptr<EntityAction> move =
        mover_->MoveWithinRange(entity, target_, minimum, maximum, initialPosition, ApproachLineColour);
    if (move == nullptr) return false;
    countdown_.Arm();
    QueueChild(std::move(move));
    return true;
}

// True ends the action.
bool AttackApproachAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (attacks_.empty()) {
        Cancel(entity, false);
        return false;
    }

    bool changed = false;
    target_ = ResolveTarget(entity, changed);
    // Skipped when the target has changed, so the memory still holds the last sighting.
    if (!changed && target_.Kind() == TargetKind::Entity) Remember(entity);
    useRememberedTarget_ = changed || !target_.IsValidFor(entity.Owner());

    // When the countdown handles the tick, its result stands and no attack is looked at.
    const auto [handled, result] = countdown_.Step(changed);
    if (handled) return result;

    if (useRememberedTarget_) {
        if (!rememberedTarget_.IsValidFor(entity.Owner())) return true;
        // Nothing is left to do when the entity cannot move, has no range, or already has the
        // remembered place in range.
        if (mover_ == nullptr || attackRange_.Length == 0 ||
            rememberedTarget_.IsInRange(entity.CenterPosition(), attackRange_))
            return true;
        // Negated because a queued move must keep the action alive, while a failed one ends it.
        return !QueueApproach(entity, WorldLength::Zero, attackRange_, rememberedTarget_.CenterPosition());
    }

    statusBits_ = 0;
    for (AttackComponent* attack : attacks_) {
        const Status status = TickAttack(entity, *attack);
        statusBits_ |= status;
        attack->SetIsAttacking(status == Turning || status == Attacking);
    }
    // With one attack reporting None and another Moving, the action goes on; it ends when none has
    // anything to do.
    return statusBits_ <= 0;
}

AttackApproachAction::Status AttackApproachAction::TickAttack(SimEntity& entity, AttackComponent& attack) {
    if (!target_.IsValidFor(entity.Owner())) return None;
    const AttackComponentConfig& config = attack.AttackConfig();
    if (config.NeedsCellEntry && !attack.CellEntryAllows(target_)) return None;

    // A frozen image is not fired at here: the entity goes close enough to reveal what is there. A
    // forced attack, or FrozenTargetsInRange, skips this and treats the image as an ordinary
    // target.
    if (target_.Kind() == TargetKind::FrozenImage && !forced_ && !config.FrozenTargetsInRange) {
        if (mover_ == nullptr) return None;
        const RevealRangeSource* source = PickRevealRangeSource(revealRangeSources_);
        const WorldLength range = source != nullptr ? source->RevealRange() : WorldLength(DefaultRevealRange);
        return QueueApproach(entity, WorldLength::Zero, range, target_.CenterPosition()) ? Moving : None;
    }

    const std::vector<WeaponMount*> weapons = attack.ChooseWeaponsFor(target_, forced_);
    if (weapons.empty()) return None;
    // The band is worked out again on each tick from the weapons that suit the target now.
    const AttackRangeBand band = RangeBandOf(weapons);
    minimumAttackRange_ = band.Minimum;
    maximumAttackRange_ = band.Maximum;

    const Int3Position centre = entity.CenterPosition();
    // A minimum of zero means no inner limit. With a band from 2 to 6 cells, a target 4 cells away
    // is in place, while one at 1 or 7 cells needs a move.
    bool inPlace = target_.IsInRange(centre, maximumAttackRange_) &&
                   (minimumAttackRange_.Length == 0 || !target_.IsInRange(centre, minimumAttackRange_));
    // In range is not enough for a ground mover on a layer that is not enabled; it has to move on
    // before it may fire.
    if (inPlace && groundMover_ != nullptr && !GroundMover::IsOnEnabledLayer(entity)) inPlace = false;

    if (inPlace) {
        if (attack.IsFacingTarget(entity, target_, config.AimTolerance)) {
            FireWeapons(entity, attack, weapons);
            return Attacking;
        }
        // The entity cannot turn itself now. Turning is still reported, so the action waits
        // instead of ending.
        if (facing_ == nullptr || (groundMover_ != nullptr && (groundMover_->Disabled() || groundMover_->Paused())))
            return Turning;
        const TurnAngle desired = (attack.GetTargetPosition(centre, target_) - centre).Yaw();
        facing_->SetFacing(TurnFacingTowards(facing_->Facing(), desired, facing_->TurnSpeed().Angle()));
        // Tested again after the turn, so the step that brings the target within tolerance also
        // fires in the same tick.
        if (!attack.IsFacingTarget(entity, target_, config.AimTolerance)) return Turning;
        FireWeapons(entity, attack, weapons);
        return Attacking;
    }

    if (mover_ == nullptr) return None;
    // Passing both limits lets the same move serve a target that is too close and one that is too
    // far.
    return QueueApproach(entity, minimumAttackRange_, maximumAttackRange_, target_.CenterPosition()) ? Moving : None;
}

void AttackApproachAction::FireWeapons(SimEntity& entity, AttackComponent& attack,
                                       std::span<WeaponMount* const> weapons) {
    // A paused attack holds its fire, yet TickAttack still reports Attacking, so the action is
    // kept through the pause.
    if (attack.IsPaused()) return;
    for (WeaponMount* weapon : weapons) weapon->TryFire(entity, attack.Facing(), target_);
}

// Tick sets these flags as it goes; without this they would stay set after the action is over.
void AttackApproachAction::OnLastRun(SimEntity&) {
    for (AttackComponent* attack : attacks_) attack->SetIsAttacking(false);
}

// Only a level that falls or stays equal can drop the target: a change from 1 to 3 returns at
// once, one from 3 to 1 is checked. A forced attack keeps its target. The check uses the
// remembered owner and kinds, so it also works for a target out of sight.
void AttackApproachAction::OnTargetingLevelChanged(SimEntity& entity, AutoTargetComponent& targeting,
                                                   int32_t firstLevel, int32_t secondLevel) {
    if (secondLevel > firstLevel || forced_) return;
    if (rememberedTarget_.IsValidFor(entity.Owner()) &&
        targeting.AnyPriorityAccepts(entity, targetOwner_, targetKindKey_))
        return;
    // Both go, or the next tick would walk to where the dropped target was.
    target_ = CommandTarget::None;
    rememberedTarget_ = CommandTarget::None;
}

Generator<TargetLineNode> AttackApproachAction::TargetLineNodes(const SimEntity&) const {
    // No colour was given, so no line is drawn.
    if (!targetLineColour_) co_return;
    TargetLineNode line{EffectiveTarget(), *targetLineColour_};
    co_yield line;
}

} // namespace Veltor::Common
