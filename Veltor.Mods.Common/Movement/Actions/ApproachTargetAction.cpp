/*
 * Moves an entity up to a target and, in the entering variant, into it and back out again. Each
 * tick resolves the target as the owner sees it, falls back to the last known position when it is
 * hidden or invalid, advances the child move and then decides what comes next. Tick handles the
 * plain approach and hands over to EnteringTick when entersTarget_ is set. Derived behaviour hooks
 * in through CanStart, OnTargetUpdated, OnReached and OnInside.
 */
#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Called while the action is being constructed, so an entity without a mover fails there and not
// at its first tick.
EntityMover& ApproachTargetActionRequireMover(SimEntity& entity) {
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    if (mover == nullptr) throw NullReferenceError("An approaching entity needs a mover.");
    return *mover;
}

bool ApproachTargetActionContains(const std::vector<PackedCell>& cells, PackedCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

ApproachTargetAction::ApproachTargetAction(SimEntity& entity, CommandTarget target, int32_t value,
                                           std::optional<ArgbColor> lineColour)
    : mover_(&ApproachTargetActionRequireMover(entity)), countdown_(entity.World(), GroundMover::Of(entity)),
      target_(std::move(target)), lineColour_(lineColour), value_(value) {
    // Tick and EnteringTick advance the child themselves, after the target has been resolved
    // again.
    SetChildHasPriority(false);
    countdown_.SetDelayRange(20, 31);
    countdown_.SetRetryAfterGivingUp(true);
    const TargetKind kind = target_.Kind();
    // An entity the owner cannot see gives no remembered position here, so its whereabouts are not
    // taken over from the order.
    const bool visibleEntity = kind == TargetKind::Entity && target_.TargetEntity()->IsVisibleTo(entity.Owner());
    if (visibleEntity || kind == TargetKind::FrozenImage || kind == TargetKind::Terrain)
        rememberedTarget_ = CommandTarget::Position(target_.CenterPosition());
}

const TypeInfo& ApproachTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ApproachTargetAction>("ApproachTargetAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

// The hook may cancel the action, which is why Tick checks for cancelling again right after
// calling it.
void ApproachTargetAction::OnTargetUpdated(SimEntity&, const CommandTarget&, bool) {}

// The result becomes that of Tick: true ends the action, false has it look again next tick.
bool ApproachTargetAction::OnReached(SimEntity&, SimEntity&) { return true; }

bool ApproachTargetAction::Tick(SimEntity& entity) {
    if (entersTarget_) return EnteringTick(entity);
    // A cancelled approach decides nothing more and lasts just as long as its child still needs.
    if (IsCanceling()) return TickChild(entity);

    bool hidden = false;
    if (const ParticipantObject* owner = entity.Owner()) target_ = ResolveTargetForViewer(target_, *owner, hidden);
    // Refreshed while the target can be seen, so that the last known position is ready on the tick
    // it disappears.
    if (!hidden && target_.Kind() == TargetKind::Entity)
        rememberedTarget_ = CommandTarget::Position(target_.CenterPosition());
    useRemembered_ = hidden || !target_.IsValidFor(entity.Owner());
    OnTargetUpdated(entity, target_, useRemembered_);
    if (IsCanceling()) return TickChild(entity);

    SimEntity* targetEntity =
        !useRemembered_ && target_.Kind() == TargetKind::Entity ? target_.TargetEntity().get() : nullptr;
    if (targetEntity != nullptr && !started_) {
        // Set before asking, so CanStart is put once per action. A refusal cancels, unless
        // CanStart has already done so.
        started_ = true;
        if (!CanStart(entity, *targetEntity)) {
            if (!IsCanceling()) Cancel(entity, true);
            return TickChild(entity);
        }
    }

    // The move towards the target runs to its end before anything is decided.
    if (ChildAction() != nullptr && !TickChild(entity)) return false;
    // When the countdown reports the tick as handled, its result stands and no new move is chosen.
    const auto [handled, result] = countdown_.Step(false);
    if (handled) return result;

    const CommandTarget& effective = useRemembered_ ? rememberedTarget_ : target_;
    if (!effective.IsValidFor(entity.Owner())) return true;
    const std::vector<PackedCell> around = CellsAroundTarget(entity.World(), effective);
    const bool nextTo = ApproachTargetActionContains(around, entity.Location());
    if (targetEntity != nullptr && nextTo) {
        // Sharing the target's cell calls OnInside first, then OnReached as for any adjacent cell.
        if (entity.Location() == targetEntity->Location()) OnInside(entity, *targetEntity);
        return OnReached(entity, *targetEntity);
    }
    // Where a hidden target was last seen, and it is not there to be seen.
    if (useRemembered_ && nextTo) return true;

    std::shared_ptr<EntityAction> move = mover_->MoveToTarget(entity, effective, std::nullopt, std::nullopt);
    if (move == nullptr) return true;
    // Armed before the move is queued. The child is ticked at once so that the move begins in this
    // tick, and false brings the action back to judge the position afterwards.
    countdown_.Arm();
    QueueChild(std::move(move));
    TickChild(entity);
    return false;
}

// Unlike Tick, this does not return early when cancelling: an entity already on its way in must
// still pass through the remaining phases to get back to a cell.
bool ApproachTargetAction::EnteringTick(SimEntity& entity) {
    bool invalidated = false;
    if (const ParticipantObject* owner = entity.Owner()) target_ = ResolveTargetForViewer(target_, *owner, invalidated);
    if (!invalidated && target_.Kind() == TargetKind::Entity)
        rememberedTarget_ = CommandTarget::Position(target_.CenterPosition());
    useRemembered_ = invalidated || !target_.IsValidFor(entity.Owner());
    // Losing the target during entry cancels, but the phases run on. OnInside is then skipped and
    // the return move still follows.
    if (!IsCanceling() && useRemembered_ && phase_ == EntryPhase::Entering) Cancel(entity, true);
    OnTargetUpdated(entity, target_, useRemembered_);

    if (ChildAction() != nullptr && !TickChild(entity)) return false;
    const auto [handled, result] = countdown_.Step(invalidated);
    if (handled) return result;

    switch (phase_) {
    case EntryPhase::Approaching: {
        if (IsCanceling()) return true;
        // With a valid remembered position the adjacency test below is skipped, and the action
        // ends where the move stopped.
        if (useRemembered_ && !rememberedTarget_.IsValidFor(entity.Owner())) return true;
        if (!useRemembered_ &&
            !ApproachTargetActionContains(CellsAroundTarget(entity.World(), target_), entity.Location())) {
            // On its way the move follows a target that hides to where it was last seen.
            std::shared_ptr<EntityAction> move =
                mover_->MoveToTarget(entity, target_, target_.CenterPosition(), std::nullopt);
            if (move == nullptr) return true;
            countdown_.Arm();
            QueueChild(std::move(move));
            TickChild(entity);
            return false;
        }
        if (useRemembered_ || target_.Kind() != TargetKind::Entity) return true;
        // A refusal without cancelling returns false, so the question is put again next tick,
        // whereas Tick treats a refusal as final.
        if (!CanStart(entity, *target_.TargetEntity())) return IsCanceling();
        std::shared_ptr<EntityAction> entry = mover_->MoveIntoTarget(entity, target_);
        if (entry == nullptr) return true;
        countdown_.Arm();
        phase_ = EntryPhase::Entering;
        QueueChild(std::move(entry));
        TickChild(entity);
        return false;
    }
    case EntryPhase::Entering:
        // Inside: the entity's centre lies in the target's cell.
        if (!IsCanceling() && target_.Kind() == TargetKind::Entity &&
            entity.World().Map()->CellOfPosition(entity.CenterPosition()) == target_.TargetEntity()->Location())
            OnInside(entity, *target_.TargetEntity());
        // Set whether or not OnInside ran, so a failed or cancelled entry leads to the same way
        // out.
        phase_ = EntryPhase::Inside;
        return false;
    case EntryPhase::Inside:
        // Advanced before the return move is queued, so the action ends once that move is done.
        // Without a ground mover there is no move and the next tick can end it.
        phase_ = EntryPhase::Left;
        if (GroundMover* ground = GroundMover::Of(entity)) {
            countdown_.Arm();
            QueueChild(ground->ReturnToCell(entity));
            TickChild(entity);
        }
        return false;
    case EntryPhase::Left: return true;
    }
    return true;
}

// No colour means no line. While the target is hidden the line leads to the remembered position,
// so it does not give away where the target is now.
Generator<TargetLineNode> ApproachTargetAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    TargetLineNode line{useRemembered_ ? rememberedTarget_ : target_, *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
