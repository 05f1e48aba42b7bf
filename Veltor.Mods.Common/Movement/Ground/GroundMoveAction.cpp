/*
 * Walks an entity along path_, which lists cells from the destination end down to the next step,
 * so steps are taken from the back. The first run runs or queues the search; a tick then settles
 * cancelling, waiting and arrival before it asks NextStep for a cell and hands that to BeginStep.
 * NextStep holds the rules for a blocked cell: stop near the goal, wait, search around it or make
 * way. Check level 3 is the strictest and 0 the loosest. destination_ is rewritten from the path
 * in use, so it need not be the cell first asked for.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Cells/CellCentres.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Ground/CellStepFirstHalf.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace Veltor::Common {

namespace {

// Squared, so that distances compare in whole numbers without a root: a straight neighbour gives
// 1, a diagonal one 2. Limits compared with it must be squared too.
int32_t SquaredLength(CellOffset d) noexcept { return d.X * d.X + d.Y * d.Y; }

} // namespace

// Leaves pathSupplier_ empty. The public constructors delegate here and must then set it, because
// EvaluatePath calls it without a test.
GroundMoveAction::GroundMoveAction(SimEntity& entity, std::optional<PackedCell> destination, WorldLength range,
                                   const SimEntity* ignoredEntity, bool evaluateNearest,
                                   std::optional<ArgbColor> lineColour)
    : mover_(&GroundMover::Require(entity)), ignoredEntity_(ignoredEntity), range_(range), destination_(destination),
      evaluateNearestMoveableCell_(evaluateNearest), lineColour_(lineColour) {}

GroundMoveAction::GroundMoveAction(SimEntity& entity, PackedCell cell, std::optional<ArgbColor> lineColour)
    : GroundMoveAction(entity, cell, WorldLength(0), nullptr, false, lineColour) {
    // The supplier captures this, so it must not outlive the action. It searches for the captured
    // cell, whatever destination_ becomes later.
    pathSupplier_ = [this, cell](int32_t level) -> PathResult {
        if (mover_->ToCell() == cell) return {true, {}};
        return FindTo(cell, level, nullptr, false);
    };
}

GroundMoveAction::GroundMoveAction(SimEntity& entity, PackedCell cell, WorldLength range,
                                   const SimEntity* ignoredEntity, bool evaluateNearestMoveableCell,
                                   std::optional<ArgbColor> lineColour)
    : GroundMoveAction(entity, std::optional<PackedCell>(cell), range, ignoredEntity, evaluateNearestMoveableCell,
                       lineColour) {
    // Reads destination_ at the time of the call instead of capturing the cell, because OnFirstRun
    // may move the destination to a nearby cell or clear it. A cleared destination yields no path,
    // and the move then gives up.
    pathSupplier_ = [this](int32_t level) -> PathResult {
        if (!destination_) return {false, {}};
        if (mover_->ToCell() == *destination_) return {true, {}};
        return FindTo(*destination_, level, ignoredEntity_, true);
    };
}

// The destination is unknown until a path arrives; Tick then takes it from the front of that path.
// Until then StepTowardsRoute has nowhere to go and the entity stands still.
GroundMoveAction::GroundMoveAction(SimEntity& entity, PathSupplier pathSupplier, std::optional<ArgbColor> lineColour)
    : GroundMoveAction(entity, std::nullopt, WorldLength(0), nullptr, false, lineColour) {
    if (!pathSupplier) throw ArgumentNullError("pathSupplier");
    pathSupplier_ = std::move(pathSupplier);
}

const TypeInfo& GroundMoveAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GroundMoveAction>("GroundMoveAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

GroundMoveAction::PathResult GroundMoveAction::FindTo(PackedCell cell, int32_t checkLevel, const SimEntity* ignored,
                                                      bool laneBias) const {
    return {false, mover_->PathFinder().FindPathToCell(mover_->Rules(), &mover_->Identity(), {mover_->ToCell()}, cell,
                                                       checkLevel, {}, ignored, laneBias)};
}

void GroundMoveAction::SetResult(int32_t result) {
    mover_->LastMoveResult = static_cast<GroundMover::MoveResult>(result);
}

// Strips the start cell so that the back of the path is a real step. From A, the list {D, B, A}
// becomes {D, B} with B as the next step, and a list of A alone becomes empty.
GroundMoveAction::PathResult GroundMoveAction::EvaluatePath(int32_t checkLevel) {
    PathResult result = pathSupplier_(checkLevel);
    // The supplied paths end with the cell the search started from.
    const PackedCell here = mover_->ToCell();
    while (!result.second.empty() && result.second.back() == here) result.second.pop_back();
    return result;
}

void GroundMoveAction::OnFirstRun(SimEntity& entity) {
    startTick_ = entity.World().FrameNumber();
    // Clears what an earlier move left in the mover, so that its result is not read as this one's.
    SetResult(0);
    if (evaluateNearestMoveableCell_ && destination_) {
        const PackedCell c = mover_->NearestMoveableCell(*destination_, 1, 10);
        // The nearest cell is tested again, as the search may hand back a cell that cannot be
        // entered. Without a destination the supplier finds no path.
        if (mover_->CanEnterCell(c, nullptr, 1))
            destination_ = c;
        else
            destination_.reset();
    }
    PathFinderService* service = mover_->PathFinderIfAny();
    if (service == nullptr) {
        SearchFirstPath();
        return;
    }
    // The request runs SearchFirstPath when the queue serves it and reports the growth of the
    // service's work counter as the cost of this search. The ticket is kept because OnLastRun
    // withdraws the request by dropping it.
    pendingPath_ = service->Requests().Request(startTick_, [this, service] {
        const int64_t before = service->SearchWork();
        SearchFirstPath();
        return service->SearchWork() - before;
    });
}

void GroundMoveAction::SearchFirstPath() {
    // Stops at the first level that gives a path or finds the entity already there, so looser
    // levels are tried only when stricter ones fail. If all of them fail, path_ stays empty and
    // Tick gives up.
    for (int32_t level : PathSearchOrder) {
        std::tie(alreadyThere_, path_) = EvaluatePath(level);
        if (alreadyThere_ || !path_.empty()) break;
    }
}

bool GroundMoveAction::Tick(SimEntity& entity) {
    GroundMover& mover = *mover_;
    mover.TurningInPlace = false;
    // A cancelled move ends only in a cell where the entity may stay. Elsewhere the tick goes on
    // below, and the entity walks on until it reaches such a cell.
    if (IsCanceling() && mover.CanStayInCell(mover.ToCell())) {
        path_.clear();
        SetResult(1);
        return true;
    }
    if (mover.Disabled() || mover.Paused()) return false;
    if (pendingPath_ != nullptr) {
        // Asks the queue to serve this frame's requests, then looks again: the request may have
        // been served just now, and the path is then used in this same tick. Otherwise the entity
        // takes a step towards the coarse route, if there is one.
        if (!pendingPath_->IsServed()) mover.PathFinder().Requests().Serve(entity.World().FrameNumber());
        if (!pendingPath_->IsServed()) {
            if (const std::optional<Step> step = StepTowardsRoute(entity)) BeginStep(entity, *step, false);
            return false;
        }
        pendingPath_.reset();
    }
    if (alreadyThere_) {
        SetResult(2);
        return true;
    }
    if (destination_ && mover.ToCell() == *destination_) {
        // Standing on the destination counts as arrival unless the path ran out, since in that
        // case the destination was set to this very cell.
        SetResult(pathRanOut_ ? 3 : 2);
        return true;
    }
    if (path_.empty()) {
        // The next tick ends with "gave up" on the cell where it stands.
        pathRanOut_ = true;
        destination_ = mover.ToCell();
        return false;
    }
    // The path may end in another cell than the one asked for, and a move built from a supplier
    // gets its first destination here. Arrival and nearness are judged by this cell.
    destination_ = path_.front();

    auto [step, retry] = NextStep(entity);
    if (!step) {
        if (retry) return false;
        SetResult(3);
        return true;
    }
    BeginStep(entity, *step, true);
    return false;
}

void GroundMoveAction::BeginStep(SimEntity& entity, Step step, bool onPath) {
    GroundMover& mover = *mover_;
    const GridMap& map = mover.Map();
    const PackedCell from = mover.FromCell();
    const uint8_t fromSlot = mover.FromSlot();
    const TurnAngle facing = mover.Facing();
    TurnAngle desired = map.FacingBetweenCells(from, step.first, facing);

    const GroundMoverConfig& config = mover.Config();
    reverseOffset_ = TurnAngle(0);
    const int32_t pathLength = static_cast<int32_t>(path_.size());
    const int32_t elapsed = entity.World().FrameNumber() - startTick_;
    // A negative limit means no limit. Otherwise reversing needs a path shorter than the path
    // limit and fewer frames since the first run than the tick limit: with a path limit of 5, four
    // cells left may be reversed and five may not.
    if (config.MayReverse && (config.ReversePathLimit < 0 || pathLength < config.ReversePathLimit) &&
        (config.ReverseTickLimit < 0 || elapsed < config.ReverseTickLimit) &&
        std::abs(desired.Angle() - facing.Angle()) >= 257) {
        reverseOffset_ = TurnAngle(512);
        desired = desired + reverseOffset_;
    }

    if (!config.TurnsWhileMoving && desired != facing) {
        // A step towards a waypoint is chosen afresh once the turn is done.
        if (onPath) path_.push_back(step.first);
        QueueChild(std::make_shared<TurnAction>(desired));
        // Tells IsCellEmptying, when another entity waits for this cell, that the turn comes
        // before a move. The next Tick clears it.
        mover.TurningInPlace = true;
        return;
    }

    // Claims the next cell before any motion starts. The values read above are those from before
    // the claim, and the half below still needs them.
    mover.SetCells(from, fromSlot, step.first, step.second);
    CellStepPath half;
    // Starts at the actual centre, so the motion joins on without a jump. The end lies on the
    // midpoint between the cells plus the mean of both slot offsets: offsets of -300 and 100 along
    // an axis give -100.
    half.Start = mover.CenterPosition();
    half.End = CellsMidpoint(entity.World(), from, step.first) +
               (map.Shape().SubCellOffset(fromSlot) + map.Shape().SubCellOffset(step.second)) / 2;
    half.StartFacing = facing;
    half.EndFacing = desired;
    if (config.TerrainOrientationMargin >= 0)
        half.EndOrientation =
            IntRotation::SLerp(map.TerrainOrientation(from), map.TerrainOrientation(step.first), 1, 2);
    half.Margin = config.TerrainOrientationMargin;
    half.InitialProgress = CarriedProgress;
    half.WantCurve = false;
    half.TerrainFollowing = from.Layer() == 0 && step.first.Layer() == 0;
    // The half holds a shared pointer to this action, so the action must itself be owned by a
    // shared pointer.
    QueueChild(MakeStepHalf<CellStepFirstHalf>(std::static_pointer_cast<GroundMoveAction>(shared_from_this()), half));
    // The carried progress has been handed to the half; left in place, it would be added again to
    // a later step.
    CarriedProgress = 0;
}

// Chooses a slot but does not test whether the cell can be entered; callers pick the cell by a
// check or a search first.
std::optional<GroundMoveAction::Step> GroundMoveAction::StepInto(PackedCell cell) {
    return Step{cell, mover_->AvailableSlot(cell, mover_->FromSlot(), ignoredEntity_, 3)};
}

std::pair<std::optional<GroundMoveAction::Step>, bool> GroundMoveAction::NextStep(SimEntity& entity) {
    GroundMover& mover = *mover_;
    // Tick does not call with an empty path, so this case is for other callers.
    if (path_.empty()) {
        // Still waiting for the first path: on along the coarse route.
        if (AwaitsPath()) return {StepTowardsRoute(entity), false};
        return {std::nullopt, false};
    }
    const PackedCell next = path_.back();
    const PackedCell to = mover.ToCell();
    if (std::abs(next.X() - to.X()) > 1 || std::abs(next.Y() - to.Y()) > 1) {
        std::tie(alreadyThere_, path_) = EvaluatePath(1);
        return {std::nullopt, false};
    }

    SimulationWorld& world = entity.World();
    // A cell blocker counts as an obstacle even where the mover could enter. Such a cell skips the
    // near-enough rule below and goes on to the waiting.
    const bool cellBlocked = world.HasCellBlockers() && world.ContainsCellBlocker(next, &entity);
    if (!cellBlocked && mover.CanEnterCell(next, ignoredEntity_, 3)) {
        // The next blocked cell gets a full wait of its own.
        hasWaited_ = false;
        path_.pop_back();
        return {StepInto(next), false};
    }

    if (!cellBlocked && destination_) {
        // Near enough: stop short of an occupied destination rather than
        // queue up behind whoever holds it.
        const int32_t cellRange = range_.Length / 1024;
        if (SquaredLength(to - *destination_) <= cellRange * cellRange && mover.CanStayInCell(to)) {
            // The blocked cell is the last of the path, so there is nothing beyond it to try for.
            if (path_.size() < 2) {
                path_.clear();
                return {std::nullopt, false};
            }
            // The entity keeps trying only if some neighbour of the blocked cell can be entered
            // and is no farther from the destination. With the blocked cell 2 cells away the
            // threshold is 4: a neighbour at (1, 1) with 2 will do, one at (3, 0) with 9 will not.
            const int32_t threshold = SquaredLength(next - *destination_);
            bool closerNeighbour = false;
            for (CellOffset d : CellOffset::Directions) {
                if (IsAlternativeCell(entity, next + d, threshold)) {
                    closerNeighbour = true;
                    break;
                }
            }
            if (!closerNeighbour) {
                path_.clear();
                return {std::nullopt, false};
            }
        }
    }

    if (!mover.CanEnterCell(next, ignoredEntity_, 1)) {
        // The blocker will not move away.
        std::tie(alreadyThere_, path_) = EvaluatePath(1);
        return {std::nullopt, false};
    }

    NotifyBlockingEntitiesAt(entity, next);
    // The first call on a blocked cell only starts the wait. With WaitTicks 2 that call and the
    // next two ask for a retry, and the fourth goes on below.
    if (!hasWaited_) {
        waitTicksLeft_ = mover.Rules().Config().WaitTicks;
        hasWaited_ = true;
        return {std::nullopt, true};
    }
    if (--waitTicksLeft_ >= 0) return {std::nullopt, true};
    // Cleared before the test below, so that a cell its occupants are leaving starts a new full
    // wait instead of a search.
    hasWaited_ = false;
    if (IsCellEmptying(entity, next)) return {std::nullopt, true};

    // Search around the blocker without being in the way of the search.
    mover.RemoveInfluence();
    std::vector<PackedCell> newPath = EvaluatePath(3).second;
    mover.AddInfluence();
    // An empty result leaves the old path in place, because the make-way step below builds on it.
    if (!newPath.empty()) {
        path_ = std::move(newPath);
        const PackedCell c = path_.back();
        path_.pop_back();
        return {StepInto(c), false};
    }

    if (mover.AskedToMakeWay) {
        if (std::optional<PackedCell> c = mover.NearestFreeCell(next, {})) {
            // Far from the blocked cell: come back afterwards.
            if (SquaredLength(next - *c) >= 3) path_.push_back(to);
            return {StepInto(*c), false};
        }
    }
    return {std::nullopt, false};
}

std::optional<GroundMoveAction::Step> GroundMoveAction::StepTowardsRoute(SimEntity& entity) {
    if (!destination_) return std::nullopt;
    GroundMover& mover = *mover_;
    const PackedCell here = mover.ToCell();
    if (here == *destination_) return std::nullopt;
    PathFinderService* service = mover.PathFinderIfAny();
    if (service == nullptr) return std::nullopt;
    SimulationWorld& world = entity.World();
    // Over the terrain alone: that graph stays the same while units come
    // and go, so one route serves every mover of a mass order.
    const std::optional<PackedCell> waypoint =
        service->CoarseWaypoint(mover.Rules(), world.FrameNumber(), here, *destination_, 0, ignoredEntity_);
    if (!waypoint) return std::nullopt;
    // Octile distance in tenths of a cell: enough to choose among neighbours.
    auto distance = [w = *waypoint](PackedCell c) {
        const int32_t dx = std::abs(c.X() - w.X()), dy = std::abs(c.Y() - w.Y());
        return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
    };
    // The free neighbour nearest the waypoint (the first of equally near
    // ones), never the cell the last such step came from. A walk that
    // terrain stops slides along it; one that other units stop waits for
    // them to move on rather than churn in the crowd.
    const int32_t hereDistance = distance(here);
    int32_t best = INT32_MAX;
    bool nearerHeldByUnit = false;
    std::optional<PackedCell> chosen;
    const GridMap& map = mover.Map();
    for (CellOffset d : CellOffset::Directions) {
        const PackedCell c = here + d;
        const int32_t dc = distance(c);
        if (dc >= best || c == routeCameFrom_ || !map.Contains(c)) continue;
        if ((world.HasCellBlockers() && world.ContainsCellBlocker(c, &entity)) ||
            !mover.CanEnterCell(c, ignoredEntity_, 3)) {
            // Level 3 refused the cell or a cell blocker stands in it, yet level 0 allows it, so
            // terrain is not what stops the entity. Only cells nearer the waypoint than the
            // present one matter here.
            if (dc < hereDistance && mover.CanEnterCell(c, ignoredEntity_, 0)) nearerHeldByUnit = true;
            continue;
        }
        best = dc;
        chosen = c;
    }
    // A sideways or backward step is allowed along terrain but not when a nearer cell is merely
    // held; the entity then stands still and tries again next tick.
    if (!chosen || (best >= hereDistance && nearerHeldByUnit)) return std::nullopt;
    // Set after the loop, which still needs the former value. It keeps the walk from swinging
    // between two cells.
    routeCameFrom_ = here;
    return StepInto(*chosen);
}

bool GroundMoveAction::IsAlternativeCell(const SimEntity& entity, PackedCell cell, int32_t threshold) const {
    if (cell == entity.Location()) return false;
    if (!destination_) throw InvalidOperationError("The move has no destination.");
    // An equal distance is accepted, so a cell beside the blocked one serves as well as a nearer
    // one.
    if (SquaredLength(cell - *destination_) > threshold) return false;
    return mover_->CanEnterCell(cell, ignoredEntity_, 3);
}

bool GroundMoveAction::IsCellEmptying(const SimEntity&, PackedCell cell) const {
    // One occupant that is no ground mover, is disabled or stands still settles the answer as
    // false. A cell without occupants gives true, so NextStep waits again when only a cell blocker
    // is in the way.
    for (const CellOccupant& occupant : mover_->Occupancy().OccupantsAt(cell, 0)) {
        const GroundMover* other = occupant.Entity == nullptr ? nullptr : GroundMover::Of(*occupant.Entity);
        if (other == nullptr || other->Disabled()) return false;
        const int32_t kinds = other->MovementKinds();
        const bool moving = (kinds & GroundMover::MovedHorizontally) != 0;
        const bool turningToMove = (kinds & GroundMover::Turned) != 0 && other->TurningInPlace;
        if (!moving && !turningToMove) return false;
    }
    return true;
}

void GroundMoveAction::Cancel(SimEntity& entity, bool keepQueued, bool force) {
    // The path is kept where the entity may not stay, because Tick needs it to walk on to a cell
    // where it can stop.
    if (!path_.empty() && (force || mover_->CanStayInCell(mover_->ToCell()))) path_.clear();
    // Worked out before the base call, which may change the state it reads. Once the action is
    // cancelling, a repeated cancel does not notify the mover again.
    const bool ending = State() != EntityActionState::Done && !IsCanceling() && IsInterruptible();
    EntityAction::Cancel(entity, keepQueued);
    if (ending) mover_->NotifyMoveCancelled(entity);
}

void GroundMoveAction::OnLastRun(SimEntity&) {
    path_.clear();
    // Withdraws a request that still waits.
    pendingPath_.reset();
}

void GroundMoveAction::PutBack(PackedCell cell) {
    // A step towards the coarse route is chosen afresh; the path that the
    // queue serves later starts where the entity then stands.
    if (AwaitsPath()) return;
    // NextStep takes from the back, so the cell becomes the next step again.
    path_.push_back(cell);
}

std::vector<CommandTarget> GroundMoveAction::Targets() const {
    const GridMap& map = mover_->Map();
    std::vector<CommandTarget> targets;
    if (!path_.empty()) {
        for (PackedCell cell : path_) targets.push_back(CommandTarget::Cell(map, cell, 0));
    } else if (destination_) {
        targets.push_back(CommandTarget::Cell(map, *destination_, 0));
    }
    return targets;
}

Generator<TargetLineNode> GroundMoveAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_ || !destination_) co_return;
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
    TargetLineNode line{CommandTarget::Cell(mover_->Map(), *destination_, 0), *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
