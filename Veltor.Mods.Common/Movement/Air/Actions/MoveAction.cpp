/*
 * Brings a flyer down on its target in stages that are worked out afresh each tick. Tick deals
 * with cancelling and otherwise hands over to Land, which updates the landing point, may shift it
 * to another landable cell, and queues flights and turns as child actions until the flyer is in
 * place. Commit divides the action in two: before it the action can simply end, after it the flyer
 * occupies the landing cell and ending early means giving that cell up. approachPlanned_ marks
 * that the approach legs of a flyer without vertical take-off are queued; a blocked landing clears
 * it, so they are planned again.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Movement/Actions/SingleTargetLine.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"

namespace Veltor::Common {

namespace {

// Ticks a blocked landing circles before it tries again.
constexpr int32_t BlockedLandingWait = 25;

// The allied entities standing in the cells are asked to make way.
void AskToMakeWay(SimEntity& entity, const std::vector<PackedCell>& cells) {
    // A world without a cell index leaves nobody to ask, so the landing just waits out its
    // circling time.
    const CellIndexService* index = entity.World().CellIndex();
    if (index == nullptr) return;
    for (PackedCell cell : cells)
        for (SimEntity* other : index->EntitiesAt(cell)) {
            // The lander itself, entities without an owner and those whose owner is not allied are
            // passed over.
            if (other == &entity || other->Owner() == nullptr || !other->Owner()->IsAlliedWith(entity.Owner()))
                continue;
            for (BlockingNotified& n : other->All<BlockingNotified>()) n.OnBlocking(*other, entity);
        }
}

} // namespace

// An empty cell mapping is replaced here, so Commit can call cellMapping_ without testing it. A
// search range of 0 is kept as given; a value below 0 is what selects the configured range.
MoveAction::MoveAction(SimEntity& entity, CommandTarget target, int32_t searchRange, Int3Offset offset,
                       std::optional<TurnAngle> facing, CellMapping cellMapping, std::optional<ArgbColor> lineColour)
    : mover_(AirMover::Require(entity)), cellMapping_(cellMapping ? std::move(cellMapping) : &LandingCellOnly),
      target_(std::move(target)), landingOffset_(offset), landingFacing_(facing),
      searchRange_(searchRange < 0 ? mover_.Config().LandingSearchRange.Length : searchRange), lineColour_(lineColour) {
    // A facing given by the caller wins over the configured one. If neither applies,
    // landingFacing_ stays empty, a vertical lander skips its turn and PlanApproach works with no
    // rotation.
    if (!landingFacing_ && mover_.Config().LandFacingInitial) landingFacing_ = mover_.Config().InitialFacing;
}

std::shared_ptr<MoveAction> MoveAction::Here(SimEntity& entity, std::optional<TurnAngle> facing,
                                             std::optional<ArgbColor> lineColour) {
    auto action =
        std::make_shared<MoveAction>(entity, CommandTarget::None, -1, Int3Offset(), facing, nullptr, lineColour);
    // The target is still None at this point. The flag makes OnFirstRun fill it in, so the cell is
    // the one the flyer is over when the action starts, not when it was created.
    action->landHere_ = true;
    return action;
}

std::shared_ptr<MoveAction> MoveAction::ToTarget(SimEntity& entity, CommandTarget target,
                                                 std::optional<TurnAngle> facing, std::optional<ArgbColor> lineColour) {
    return std::make_shared<MoveAction>(entity, std::move(target), -1, Int3Offset(), facing, nullptr, lineColour);
}

std::shared_ptr<MoveAction> MoveAction::WithinRange(SimEntity& entity, CommandTarget target, int32_t range,
                                                    std::optional<TurnAngle> facing,
                                                    std::optional<ArgbColor> lineColour) {
    return std::make_shared<MoveAction>(entity, std::move(target), range, Int3Offset(), facing, nullptr, lineColour);
}

std::shared_ptr<MoveAction> MoveAction::WithOffset(SimEntity& entity, CommandTarget target, Int3Offset offset,
                                                   std::optional<TurnAngle> facing,
                                                   std::optional<ArgbColor> lineColour) {
    return std::make_shared<MoveAction>(entity, std::move(target), 0, offset, facing, nullptr, lineColour);
}

const TypeInfo& MoveAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MoveAction>("MoveAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

Generator<TargetLineNode> MoveAction::TargetLineNodes(const SimEntity&) const {
    return SingleTargetLine(target_, lineColour_);
}

void MoveAction::OnFirstRun(SimEntity& entity) {
    // This has to happen before the first Tick, which treats a target of kind None as a reason to
    // end.
    if (landHere_) target_ = CommandTarget::Cell(*entity.World().Map(), mover_.Location(), 0);
}

// The difference is measured in all three axes, so a flyer hovering right above the point is not
// there yet. Land calls this each tick, which lets the landing point follow a target that moves.
bool MoveAction::UpdateLandingPoint() {
    landingPosition_ = target_.CenterPosition() + landingOffset_;
    landingCell_ = mover_.Entity()->World().Map()->CellOfPosition(landingPosition_);
    return (mover_.OffsetCentre() - landingPosition_).LengthSquared() == 0;
}

bool MoveAction::Tick(SimEntity& entity) {
    const AirMoverConfig& config = mover_.Config();
    if (IsCanceling() || target_.Kind() == TargetKind::None) {
        // Nothing is occupied before the commit, so there is nothing to undo.
        if (!committed_) return true;
        bool complete = false;
        if (config.IdleBehaviour == 1 && target_.Kind() != TargetKind::None) {
            const std::shared_ptr<EntityAction> current = entity.CurrentAction();
            // With this idle behaviour, a cancelled flyer that has nothing queued after its
            // current action carries on with the landing through Land below, instead of climbing
            // away.
            complete = current != nullptr && current->IsCanceling() && current->NextAction() == nullptr;
        }
        if (!complete) {
            const int32_t height = mover_.Height();
            // Between landing height and cruise height the flyer climbs first. The action stays
            // alive for that and comes back here on a later tick, now at cruise height, to release
            // its cells and end. With a landing height of 0 and a cruise height of 1280, a flyer
            // at 600 climbs, while one at 1280 ends at once.
            if (mover_.LandingHeight() < height && height < config.CruiseHeight) {
                QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
                return false;
            }
            mover_.ClearOccupiedCells();
            return true;
        }
    }
    return Land(entity);
}

bool MoveAction::Land(SimEntity& entity) {
    const AirMoverConfig& config = mover_.Config();
    const GridMap& map = *entity.World().Map();
    // Come down to the point, not standing there already.
    if (UpdateLandingPoint()) return committed_ ? TouchDown(entity) : true;

    // The search stops at the commit, since from then on the flyer itself occupies the landing
    // cell and the choice must not change under it.
    if (target_.Kind() == TargetKind::Terrain && !committed_) {
        const std::optional<PackedCell> cell = mover_.FindLandingCell(landingCell_, searchRange_);
        if (!cell) {
            QueueChild(mover_.MoveWithinRangeOfCell(entity, landingCell_, 0, std::nullopt));
            return true;
        }
        if (*cell != landingCell_) {
            // Replacing the target makes the choice last: the next tick derives landingCell_ from
            // this cell and searches from there. The landing offset is still added on top. The
            // point is recomputed at once because the lines below use it.
            target_ = CommandTarget::Cell(map, *cell, 0);
            if (UpdateLandingPoint()) return true;
        }
    }

    const Int3Position centre = mover_.OffsetCentre();
    // Position comes first, then facing, each as a child action that is checked again afterwards.
    // The descent below moves straight down with the facing it finds, so neither could be put
    // right later.
    if (config.VerticalTakeOff && !committed_) {
        if ((landingPosition_ - centre).HorizontalLengthSquared() != 0) {
            QueueChild(std::make_shared<MoveWithinRangeAction>(entity, CommandTarget::Position(landingPosition_)));
            return false;
        }
        if (landingFacing_ && *landingFacing_ != mover_.Facing()) {
            QueueChild(std::make_shared<TurnAction>(*landingFacing_));
            return false;
        }
    }

    // A vertical lander gets here when it is above the point and turned; any other flyer gets here
    // with its approach planned. A refused commit has queued a waiting flight, so the tick ends
    // and the stages are gone through again.
    if ((config.VerticalTakeOff || approachPlanned_) && !committed_ && !Commit(entity)) return false;

    const int32_t landedHeight = map.HeightAboveTerrain(landingPosition_) + mover_.LandingHeight();
    // AdjustAltitude returns true while it still has height to change, so the landing is noted on
    // the tick when there is none left.
    if (config.VerticalTakeOff)
        return AdjustAltitude(entity, mover_, mover_.Facing(), landedHeight, false) ? false : TouchDown(entity);

    if (approachPlanned_) {
        const Int3Offset offset = landingPosition_ - centre;
        const Int3Offset step = mover_.FlyStep(mover_.Facing());
        // With less than one tick of flight left, another full step would overshoot and the flyer
        // would have to turn back. It is put exactly on the point instead, raised by its landing
        // height.
        if (offset.HorizontalLengthSquared() < step.HorizontalLengthSquared()) {
            mover_.SetPosition(entity, landingPosition_ + Int3Offset(0, 0, mover_.LandingHeight()));
            return TouchDown(entity);
        }
        FlightStepPlain(entity, mover_, offset.Yaw(), landedHeight, false);
        return false;
    }

    PlanApproach(entity);
    return false;
}

bool MoveAction::TouchDown(SimEntity& entity) {
    MatchActivity::Note(entity, MatchActivity::Landing);
    return true;
}

// Checks the landing cells and, if they are free, takes the landing over from the planning stages.
// On success the old cells are given up before the landing cell is added and NotifyApproach is
// called, and committed_ is set last. On failure nothing is occupied and the caller has to try
// again later.
bool MoveAction::Commit(SimEntity& entity) {
    const std::vector<PackedCell> cells = cellMapping_(landingCell_);
    // The target's own entity is passed along with the cells; for a target without one the pointer
    // is null.
    if (!mover_.CanLandOnAllCells(cells, target_.TargetEntity().get(), true)) {
        QueueChild(std::make_shared<FlyIdleAction>(entity, BlockedLandingWait, true));
        AskToMakeWay(entity, cells);
        // The waiting flight takes the flyer away from the start of its glide, so a new approach
        // has to be planned from wherever it ends up.
        approachPlanned_ = false;
        return false;
    }
    PlayOneOf(entity, mover_.Config().LandingSounds);
    for (LandingListener& l : entity.All<LandingListener>()) l.Landing(entity);
    // A flyer that stands high enough to count as airborne may be forced
    // down where it already stands: its old cells make way for the new.
    mover_.ClearOccupiedCells();
    mover_.AddOccupiedCell(landingCell_);
    mover_.NotifyApproach(entity);
    committed_ = true;
    return true;
}

// Lays out two turning circles, one beside the flyer and one by the start of the glide, and queues
// three legs: to the first circle, along a line touching both, and to the glide start. Both
// circles share the radius r, so one tangent offset serves for both.
void MoveAction::PlanApproach(SimEntity& entity) {
    const AirMoverConfig& config = mover_.Config();
    const Int3Position centre = mover_.CenterPosition();
    // The ground distance needed to lose the cruise height at the climb angle, with the tangent
    // scaled by 1024. A cruise height of 1280 and a tangent of 512 give 1280 * 1024 / 512 = 2560.
    const int32_t glide = Divide(config.CruiseHeight * 1024, config.ClimbAngle.Tan());
    const IntRotation landingRotation = landingFacing_ ? IntRotation::FromYaw(*landingFacing_) : IntRotation::Zero;
    const Int3Position start = landingPosition_ + Int3Offset(0, glide, config.CruiseHeight).Rotate(landingRotation);

    const int32_t turnStep = mover_.TurnSpeedBase().Angle();
    // Approximates the circumference, speed * 1024 / turnStep, divided by two pi, in whole
    // numbers. Speed 70 and a turn step of 4 give 2240 / 35 = 64, then 64 * 180 / 4 = 2880. A
    // flyer that cannot turn gets 0, which avoids the division and shrinks both circles to points.
    const int32_t r = turnStep < 1 ? 0 : mover_.MovementSpeed() * 32 / 35 * 180 / turnStep;

    // The turning circle on the side that faces the approach start.
    const TurnAngle facing = mover_.Facing();
    const Int3Offset left(facing.Cos(), -facing.Sin(), 0), right(-facing.Cos(), facing.Sin(), 0);
    const Int3Offset towardStart = start - centre;
    // Dot products: the larger one belongs to the side that points more towards the start, and a
    // tie goes left. They are 64 bits wide because map distances multiplied by 1024 can exceed 32
    // bits.
    const int64_t leftKey = int64_t{left.X} * towardStart.X + int64_t{left.Y} * towardStart.Y;
    const int64_t rightKey = int64_t{right.X} * towardStart.X + int64_t{right.Y} * towardStart.Y;
    const Int3Offset side = leftKey >= rightKey ? left : right;
    Int3Position c1 = centre + side * r / 1024;
    c1.Z = mover_.GroundPoint().Z + config.CruiseHeight;

    // Moves the second circle's centre from the glide start towards the flyer along Y. With equal
    // Y values the sign is 0 and the circle is centred on the start itself.
    const int32_t sign = centre.Y > start.Y ? 1 : (centre.Y < start.Y ? -1 : 0);
    const Int3Position c2 = start + Int3Offset(0, r * sign, 0);

    const Int3Offset between = c2 - c1;
    Int3Offset tangent;
    const int32_t length = between.Length();
    if (length != 0) {
        // The line between the centres turned by a quarter and scaled to r. For a difference of
        // (3000, 4000) and r = 1000 that is (-4000, 3000) * 1000 / 5000 = (-800, 600). The sign is
        // then chosen so that X is not positive. Coinciding centres have no direction, so the
        // length test keeps the division from failing.
        tangent = Int3Offset(-between.Y, between.X, 0) * r / length;
        if (tangent.X > 0) tangent = -tangent;
    }

    const int32_t radius = TurnRadius(config.Speed, turnStep);
    auto first = std::make_shared<MoveWithinRangeAction>(entity, CommandTarget::Position(c1 + tangent));
    // The first leg may end well short of its point, within three turn radii, while the last has
    // to come within half a radius because the glide begins there. The middle leg has no maximum
    // and ends by the action's other tests.
    first->MaximumRange = 3 * radius;
    auto last = std::make_shared<MoveWithinRangeAction>(entity, CommandTarget::Position(start));
    last->MaximumRange = radius / 2;
    QueueChild(std::move(first));
    QueueChild(std::make_shared<MoveWithinRangeAction>(entity, CommandTarget::Position(c2 + tangent)));
    QueueChild(std::move(last));
    approachPlanned_ = true;
}

} // namespace Veltor::Common
