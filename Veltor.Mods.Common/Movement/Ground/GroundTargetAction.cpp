/*
 * Keeps a ground entity moving towards a target by running a move child whose path is supplied by
 * this action. Each Tick refreshes what the owner can see of the target, chooses between the live
 * target and its last seen position, and replaces the child when the target's cell has changed.
 * The child calls back into CalculatePath, which collects the cells around the chosen target and
 * searches a path to them. Variants change the outcome through the virtual hooks, and the end of
 * the action depends on LastMoveResult, which the move leaves on the shared mover.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// False for a target that holds no entity, so the kind need not be checked first.
bool VisibleTo(const CommandTarget& target, const SimEntity& entity) {
    return target.TargetEntity() != nullptr && target.TargetEntity()->IsVisibleTo(entity.Owner());
}

} // namespace

// Leaves the target state unset because Initialise calls the virtual OnTargetChanged, and a call
// made while this base is being built would not reach a variant's override. The variant has to
// call Initialise from its own constructor.
GroundTargetAction::GroundTargetAction(SimEntity& entity, CommandTarget target, std::optional<ArgbColor> lineColour,
                                       DeferInitialisation)
    : mover_(&GroundMover::Require(entity)), target_(std::move(target)), lineColour_(lineColour) {
    SetChildHasPriority(false);
}

GroundTargetAction::GroundTargetAction(SimEntity& entity, CommandTarget target,
                                       std::optional<Int3Position> initialTargetPosition,
                                       std::optional<ArgbColor> lineColour)
    : GroundTargetAction(entity, std::move(target), lineColour, DeferInitialisation{}) {
    Initialise(entity, initialTargetPosition);
}

// A target that can be seen now sets both the last seen position and the target cell. A hidden
// entity falls back on the caller's initial position, and without one both members keep their
// defaults.
void GroundTargetAction::Initialise(SimEntity& entity, std::optional<Int3Position> initialTargetPosition) {
    const TargetKind kind = target_.Kind();
    if ((kind == TargetKind::Entity && VisibleTo(target_, entity)) || kind == TargetKind::FrozenImage ||
        kind == TargetKind::Terrain) {
        // Stored as a fixed position, not as the entity, so it stays where it is while the target
        // moves on unseen.
        lastVisibleTarget_ = CommandTarget::Position(target_.CenterPosition());
        OnTargetChanged(entity, target_);
    } else if (initialTargetPosition) {
        lastVisibleTarget_ = CommandTarget::Position(*initialTargetPosition);
        lastTargetCell_ = mover_->Map().CellOfPosition(*initialTargetPosition);
    }
}

const TypeInfo& GroundTargetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GroundTargetAction>("GroundTargetAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

std::shared_ptr<EntityAction> GroundTargetAction::NewMoveChild(SimEntity& entity) {
    // Needs a shared_ptr that already owns this action, so the child can be made from OnFirstRun
    // or Tick but not from a constructor.
    std::weak_ptr<EntityAction> weak = weak_from_this();
    SimEntity* self = &entity;
    // The move child must not keep its parent alive.
    return mover_->MoveAlongPath([weak, self](int32_t level) -> PathResult {
        auto parent = std::static_pointer_cast<GroundTargetAction>(weak.lock());
        // With the parent gone the supplier answers "not arrived, no path". The first member of
        // the pair is true only when the entity already stands where it should.
        if (parent == nullptr) return {false, {}};
        return parent->CalculatePath(*self, level);
    });
}

void GroundTargetAction::OnFirstRun(SimEntity& entity) { QueueChild(NewMoveChild(entity)); }

bool GroundTargetAction::Tick(SimEntity& entity) {
    // Taken before the refresh below, since OnTargetChanged overwrites lastTargetCell_ and
    // ShouldRepath needs the old value to compare with.
    const PackedCell previousCell = lastTargetCell_;
    bool hidden = false;
    // Without an owner there is no viewer to resolve for: the target stays as it is and counts as
    // not hidden.
    if (const ParticipantObject* owner = entity.Owner()) target_ = ResolveTargetForViewer(target_, *owner, hidden);
    if (!hidden && target_.Kind() == TargetKind::Entity) {
        lastVisibleTarget_ = CommandTarget::Position(target_.CenterPosition());
        OnTargetChanged(entity, target_);
    }
    // EffectiveTarget still follows the flag set by the previous tick here, so the flag may only
    // be updated after this check.
    const bool valid = EffectiveTarget().IsValidFor(entity.Owner());
    useLastVisibleTarget_ = !(valid && !hidden);
    const bool giveUp = useLastVisibleTarget_ && !lastVisibleTarget_.IsValidFor(entity.Owner());

    // Cancelling does not return at once: the child is still ticked below, and the action ends
    // only when the child has.
    if (ShouldStop(entity) || giveUp) {
        Cancel(entity, true);
    } else if (valid && !IsCanceling() && ShouldRepath(entity, previousCell)) {
        if (std::shared_ptr<EntityAction> child = ChildAction()) child->Cancel(entity, false);
        QueueChild(NewMoveChild(entity));
    }

    if (!TickChild(entity)) return false;
    // The children have ended, but the mover did not arrive, so the action is cancelled rather
    // than trying again.
    if (mover_->LastMoveResult != GroundMover::MoveResult::Arrived) Cancel(entity, true);
    return true;
}

void GroundTargetAction::OnTargetChanged(SimEntity&, const CommandTarget& target) {
    lastTargetCell_ = mover_->Map().CellOfPosition(target.CenterPosition());
}

// Only a change of cell counts. A target going from cell (5,5) to (5,6) brings a new move, while
// one shifting within (5,5) does not.
bool GroundTargetAction::ShouldRepath(SimEntity&, PackedCell previousCell) { return previousCell != lastTargetCell_; }

bool GroundTargetAction::ShouldStop(SimEntity&) { return false; }

// Only empties the list and marks the tick; the caller must refill it when this returns true. The
// start value of -1 lets a first call on frame 0 rebuild as well.
bool GroundTargetAction::BeginRebuild(SimEntity& entity) {
    const int32_t now = entity.World().FrameNumber();
    if (lastEvaluatedTick_ == now) return false;
    candidateCells_.clear();
    lastEvaluatedTick_ = now;
    ++candidateRebuilds_;
    return true;
}

// The child may ask more than once in a tick with different check levels. The candidates are then
// reused and only the path search is repeated, because they are filtered with the fixed level 3
// and not with checkLevel.
GroundTargetAction::PathResult GroundTargetAction::CalculatePath(SimEntity& entity, int32_t checkLevel) {
    if (BeginRebuild(entity)) {
        const CommandTarget& effective = EffectiveTarget();
        if (effective.Kind() != TargetKind::None)
            for (PackedCell cell : CellsAroundTarget(entity.World(), effective)) {
                // The entity does not keep itself out of its own cell.
                const bool own = cell == entity.Location();
                if (!mover_->CanStayInCell(cell) || !mover_->CanEnterCell(cell, own ? &entity : nullptr, 3)) continue;
                // Standing on an acceptable cell next to the target already fulfils the move, so
                // no path is needed.
                if (own) return {true, {}};
                candidateCells_.push_back(cell);
            }
    }
    return PathToCandidates(entity, checkLevel);
}

GroundTargetAction::PathResult GroundTargetAction::PathToCandidates(SimEntity& entity, int32_t checkLevel) const {
    // Nothing to reach, as with a target of kind None or surroundings that are all blocked, so the
    // path finder is not called.
    if (candidateCells_.empty()) return {false, {}};
    return {false, mover_->PathFinder().FindPathToCells(mover_->Rules(), &mover_->Identity(), entity.Location(),
                                                        candidateCells_, checkLevel, {}, nullptr, true)};
}

std::vector<CommandTarget> GroundTargetAction::Targets() const {
    if (std::shared_ptr<EntityAction> child = ChildAction()) return child->Targets();
    return {};
}

Generator<TargetLineNode> GroundTargetAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    TargetLineNode line{EffectiveTarget(), *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
