/*
 * Keeps a tracking attack component supplied with its target and moves the entity to where that
 * target can be hit. Each working tick resolves the target for the owner, writes it into the
 * component, refreshes what is remembered of it, and then picks one outcome: wait, leave for
 * ammunition, approach or end. The component's commanded target is shared state: this action sets
 * it, and finding it empty later tells the action to end. The remembered place, range, owner and
 * kinds stand in once the target is out of sight.
 */
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackAction.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackResupplySource.h"
#include "Veltor.Mods.Common/Combat/Attacks/RevealRangeSource.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetIdentity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// The target must be of the Entity kind, as its entity is used unchecked. An entity without a
// descriptor counts as immobile.
bool CanMove(const CommandTarget& target) {
    const EntityDescriptor* descriptor = target.TargetEntity()->Descriptor();
    return descriptor != nullptr && descriptor->Configs().Contains<MoverConfig>();
}

} // namespace

// The countdown is built from mover_, which is declared before it and so is already set. The mover
// is null when moving is not allowed, and the cast also gives null for a mover that is not a
// GroundMover.
TrackingAttackAction::TrackingAttackAction(TrackingAttackComponent& attack, SimEntity& entity, int32_t source,
                                           CommandTarget target, bool allowMove, bool forced,
                                           std::optional<ArgbColor> lineColour)
    : attack_(&attack), mover_(allowMove ? entity.GetOrDefault<EntityMover>() : nullptr),
      resupply_(entity.GetOrDefault<AttackResupplySource>()),
      repath_(entity.World(), dynamic_cast<GroundMover*>(mover_)), target_(std::move(target)), forced_(forced),
      lineColour_(lineColour), source_(source),
      // Flyers land on their host; everything else drives up to it.
      offersDocking_(entity.Descriptor() != nullptr && entity.Descriptor()->Configs().Contains<AirMoverConfig>()) {
    for (RevealRangeSource& sight : entity.All<RevealRangeSource>()) sightRanges_.push_back(&sight);
    const TargetKind kind = target_.Kind();
    // A target the owner cannot see at the start leaves lastSeenTarget_ empty, so the first tick
    // may find nowhere to aim and end the action.
    if ((kind == TargetKind::Entity && target_.TargetEntity()->IsVisibleTo(entity.Owner())) ||
        kind == TargetKind::FrozenImage)
        RememberTarget(true);
}

void TrackingAttackAction::RememberTarget(bool withMinimum) {
    lastSeenTarget_ = CommandTarget::Position(target_.CenterPosition());
    effectiveRange_ = attack_->MaximumRangeVersus(target_);
    // Skipping this keeps the minimum range from the last full update.
    if (withMinimum) minimumRange_ = attack_->MinimumRange();
    // A target that cannot be identified leaves the earlier owner and kinds in place for
    // StanceChanged.
    if (const std::optional<TargetIdentity> identity = IdentifyTarget(target_)) {
        targetOwner_ = identity->Owner;
        targetKinds_ = identity->Kinds;
    }
}

// An unforced attack on a frozen image goes in to sight distance unless the settings accept weapon
// range: with a reach of 6144 and a sight of 4096 the result is 4096. Just the first sight range
// counts.
WorldLength TrackingAttackAction::RangeForApproach() const {
    if (target_.Kind() != TargetKind::FrozenImage || forced_ || attack_->AttackConfig().FrozenTargetsInRange)
        return effectiveRange_;
    const int32_t sight = sightRanges_.empty() ? DefaultSightRange : sightRanges_.front()->RevealRange().Length;
    return WorldLength(std::min(effectiveRange_.Length, sight));
}

// Needs a non-null resupply_, which Tick checks. An empty result lets the tick go on; a value is
// what Tick returns, so true ends the attack and false keeps it without approaching this tick. One
// weapon in need is enough.
std::optional<bool> TrackingAttackAction::HandOverForResupply(SimEntity& entity) {
    bool needed = false;
    for (const WeaponMount* mount : attack_->Weapons())
        if (resupply_->NeedsResupply(entity, *mount)) {
            needed = true;
            break;
        }
    if (!needed) return std::nullopt;
    // No caller passes this source today; kept for attacks that would
    // rather give up than leave for ammunition.
    if (source_ == GiveUpForResupplySource) return true;
    const bool endsAttack = attack_->TrackingConfig().ResupplyEndsAttack;
    // When resupply ends the attack, the action queued behind it is cancelled too, even if no host
    // is found below.
    if (endsAttack)
        if (std::shared_ptr<EntityAction> next = NextAction()) next->Cancel(entity, false);
    if (SimEntity* host = resupply_->ChooseResupplyHost(entity)) {
        if (offersDocking_)
            QueueChild(std::make_shared<DockAtEntityAction>(entity, host, false));
        else
            QueueChild(std::make_shared<ResupplyAtHostAction>(entity, *host, ResupplyDistance, false));
        handedOver_ = true;
    }
    return endsAttack;
}

bool TrackingAttackAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    // An empty commanded target means a release only after this action has set it once; without
    // the flag, a queued attack could end on its first tick.
    if (targetPreset_ && attack_->CommandedTarget().Kind() == TargetKind::None) return true;
    if (attack_->IsPaused()) return false;

    const ParticipantObject* owner = entity.Owner();
    bool hidden = false;
    if (owner != nullptr) target_ = ResolveTargetForViewer(target_, *owner, hidden);
    // The null action clears the component's preset action. Otherwise its tick would look for this
    // action behind the current one, not find it there, and release the target.
    attack_->PresetCommandedTarget(target_, forced_, nullptr);
    targetPreset_ = true;

    if (!hidden && target_.Kind() == TargetKind::Entity && target_.TargetEntity()->IsVisibleTo(owner)) {
        RememberTarget(true);
        const int32_t margin = attack_->TrackingConfig().MovingTargetMargin.Length;
        if (margin != 0 && mover_ != nullptr && CanMove(target_)) {
            const int32_t range = effectiveRange_.Length;
            const int32_t minimum = minimumRange_.Length;
            // With range 5120, minimum 1024 and margin 512 the bounds are 1536 and 4608, so the
            // entity closes in to 4608. With range 1000, minimum 800 and margin 300 they cross at
            // 1000 and 800, and the result is 1000.
            const int32_t lower = std::min(minimum + margin, range);
            const int32_t upper = std::max(range - margin, minimum);
            // The lower bound is tested first, so it wins when the bounds cross.
            int32_t closer = range - margin;
            if (closer < lower)
                closer = lower;
            else if (closer > upper)
                closer = upper;
            effectiveRange_ = WorldLength(closer);
        }
    } else if (target_.Kind() == TargetKind::FrozenImage && !lastSeenTarget_.IsValidFor(owner)) {
        RememberTarget(false);
    }

    aimAtLastSeen_ = hidden || !target_.IsValidFor(owner);
    const WorldLength range = RangeForApproach();

    // The countdown may settle the tick here. The component already has the current target by now,
    // so its firing does not wait for the approach.
    const auto [handled, result] = repath_.Step(hidden);
    if (handled) return result;

    // Neither the target nor a remembered place can be aimed at, so the attack ends.
    if (aimAtLastSeen_ && !lastSeenTarget_.IsValidFor(owner)) return true;

    if (resupply_ != nullptr && !aimAtLastSeen_)
        if (const std::optional<bool> handOver = HandOverForResupply(entity)) return *handOver;

    const CommandTarget& aim = aimAtLastSeen_ ? lastSeenTarget_ : target_;
    const Int3Position centre = entity.CenterPosition();
    const bool insideMinimum = minimumRange_.Length != 0 && aim.IsInRange(centre, minimumRange_);
    // In range of a real target the action stays alive while the component fires. Having reached
    // the last seen place without finding the target, it ends.
    if (aim.IsInRange(centre, range) && !insideMinimum) return aimAtLastSeen_;

    if (mover_ == nullptr) return true;
    // No distance can satisfy both limits, so there is no point in moving.
    if (range.Length <= 0 || range.Length < minimumRange_.Length) return true;
    std::shared_ptr<EntityAction> move =
        mover_->MoveWithinRange(entity, target_, minimumRange_, range, aim.CenterPosition(), std::nullopt);
    if (move == nullptr) return true;
    repath_.Arm();
    QueueChild(std::move(move));
    return false;
}

// Clears the commanded target however the action ended, so the component does not go on attacking
// for a finished order.
void TrackingAttackAction::OnLastRun(SimEntity&) { attack_->ReleaseTarget(); }

void TrackingAttackAction::StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                                         int32_t newStance) {
    // A rising level or a forced attack changes nothing; an equal level is still checked.
    if (oldStance < newStance || forced_) return;
    if (target_.IsValidFor(entity.Owner()) && targeting.AnyPriorityAccepts(entity, targetOwner_, targetKinds_)) return;
    // The action does not end here: its next tick sees the empty commanded target and returns
    // true.
    attack_->ReleaseTarget();
}

const TypeInfo& TrackingAttackAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TrackingAttackAction>("TrackingAttackAction")
                                      .Base<EntityAction>()
                                      .Interface<StanceChangeListener>();
    return info;
}

} // namespace Veltor::Common
