/*
 * Flies an entity towards or away from a target, one step per tick, until one of several end
 * conditions holds. Each Tick first settles the state of the flyer (forced landing, standing on
 * the ground, cancelling), then refreshes the target, and only then measures distances and moves.
 * The order matters, since the range tests and the steering both use the effective target chosen
 * by the refresh. The two free functions keep the remembered position, which takes over when the
 * live target changes or stops being valid.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

#include <cstdlib>

namespace Veltor::Common {

namespace {

// Positions are only added and read at the ends; they are never compared.
int32_t NoOrder(const Int3Position&, const Int3Position&) { return 0; }

} // namespace

CommandTarget InitialRememberedTarget(const SimEntity& entity, const CommandTarget& target,
                                      std::optional<Int3Position> initialTargetPosition) {
    const TargetKind kind = target.Kind();
    // The kind is tested first because the entity pointer is followed straight after it.
    const bool seen = kind == TargetKind::Entity && target.TargetEntity()->IsVisibleTo(entity.Owner());
    if (seen || kind == TargetKind::FrozenImage || kind == TargetKind::Terrain)
        return CommandTarget::Position(target.CenterPosition());
    if (initialTargetPosition) return CommandTarget::Position(*initialTargetPosition);
    return CommandTarget::None;
}

// Updates both targets in place. On the tick when resolving reports a change, the remembered
// position is left alone, so it still holds the centre from before the change. Without an owner
// there is no viewer to resolve for and the target stays as it is.
TargetRefresh RefreshFollowedTarget(const SimEntity& entity, CommandTarget& target, CommandTarget& remembered) {
    bool changed = false;
    if (const ParticipantObject* owner = entity.Owner()) target = ResolveTargetForViewer(target, *owner, changed);
    if (!changed && target.Kind() == TargetKind::Entity) remembered = CommandTarget::Position(target.CenterPosition());
    return {changed, changed || !target.IsValidFor(entity.Owner())};
}

// rememberedTarget_ is computed from target_, not from the parameter, which has already been moved
// from. This relies on target_ being declared before rememberedTarget_ in the class.
MoveWithinRangeAction::MoveWithinRangeAction(SimEntity& entity, CommandTarget target,
                                             std::optional<Int3Position> initialTargetPosition,
                                             std::optional<ArgbColor> lineColour)
    : mover_(AirMover::Require(entity)), target_(std::move(target)),
      rememberedTarget_(InitialRememberedTarget(entity, target_, initialTargetPosition)),
      recentPositions_(RecentTicks, &NoOrder), lineColour_(lineColour) {}

// The range goes to the stuck test alone and MaximumRange stays 0. Coming within range therefore
// does not end the flight by itself: the flyer goes on to the target unless it stops making
// headway inside that range.
std::shared_ptr<MoveWithinRangeAction>
MoveWithinRangeAction::WithRange(SimEntity& entity, CommandTarget target, int32_t range,
                                 std::optional<Int3Position> initialTargetPosition,
                                 std::optional<ArgbColor> lineColour) {
    auto action = std::make_shared<MoveWithinRangeAction>(entity, std::move(target), initialTargetPosition, lineColour);
    action->CloseEnoughRange = range;
    return action;
}

std::shared_ptr<MoveWithinRangeAction>
MoveWithinRangeAction::WithBand(SimEntity& entity, CommandTarget target, int32_t minimum, int32_t maximum,
                                std::optional<Int3Position> initialTargetPosition,
                                std::optional<ArgbColor> lineColour) {
    auto action = std::make_shared<MoveWithinRangeAction>(entity, std::move(target), initialTargetPosition, lineColour);
    action->MinimumRange = minimum;
    action->MaximumRange = maximum;
    return action;
}

const TypeInfo& MoveWithinRangeAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MoveWithinRangeAction>("MoveWithinRangeAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

Generator<TargetLineNode> MoveWithinRangeAction::TargetLineNodes(const SimEntity&) const {
    // No colour means no line at all.
    if (!lineColour_) co_return;
    TargetLineNode line{EffectiveTarget(), *lineColour_};
    co_yield line;
}

bool MoveWithinRangeAction::Tick(SimEntity& entity) {
    const AirMoverConfig& config = mover_.Config();
    // A forced landing cancels this action and, with the false, does not ask to keep what is
    // queued behind it. The cancelling branch below then handles the rest of this same tick.
    if (mover_.ForcedLanding()) Cancel(entity, false);
    const int32_t height = mover_.Height();
    const int32_t landing = mover_.LandingHeight();
    if (height <= landing) {
        // A paused flyer on the ground waits here even when cancelled, because climbing is not
        // possible for now.
        if (mover_.Paused()) return false;
        if (!IsCanceling()) {
            QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
            return false;
        }
    }
    if (IsCanceling()) {
        if (config.IdleBehaviour == 1) {
            const std::shared_ptr<EntityAction> current = entity.CurrentAction();
            // With this idle behaviour and nothing queued next, the action ends at the present
            // height instead of climbing first.
            if (current != nullptr && current->IsCanceling() && current->NextAction() == nullptr) return true;
        }
        // A flyer that can hover is brought to cruise height before the action ends; one that
        // cannot hover ends where it is.
        if (!config.CanHover || height == config.CruiseHeight) return true;
        if (height <= landing) {
            QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
            return false;
        }
        AdjustAltitude(entity, mover_, mover_.Facing(), config.CruiseHeight, false);
        return false;
    }

    useRememberedTarget_ = RefreshFollowedTarget(entity, target_, rememberedTarget_).UseRemembered;
    // The target is lost and no usable position is remembered for it, so there is nowhere to fly.
    if (useRememberedTarget_ && !rememberedTarget_.IsValidFor(entity.Owner())) return true;
    const CommandTarget& effective = EffectiveTarget();

    const Int3Position centre = mover_.OffsetCentre();
    const Int3Position targetCentre = effective.CenterPosition();
    const Int3Offset delta = targetCentre - centre;

    // The flight ends inside the maximum but outside the minimum. With a minimum of 2048 and a
    // maximum of 5120, a distance of 3000 ends it, 1500 makes the flyer back off below, and 6000
    // lets it come closer.
    const bool inMax = MaximumRange >= 1 && effective.IsInRange(centre, WorldLength(MaximumRange));
    const bool inMin = MinimumRange >= 1 && effective.IsInRange(centre, WorldLength(MinimumRange));
    if (inMax && !inMin) return true;

    const TurnAngle yaw = mover_.Facing();
    TurnAngle facing = yaw;
    if (delta.HorizontalLengthSquared() != 0) {
        const int32_t d = std::abs(delta.Yaw().Angle() - yaw.Angle());
        const int32_t tolerance = config.FacingTolerance.Angle();
        // Angles run from 0 to 1023, so a small turn across zero shows up as a large difference.
        // Yaw 1020 and a target at 10 give d = 1010; with a tolerance of 20 that is not below
        // 1004, so the flyer keeps its heading.
        if (d > tolerance && d < 1024 - tolerance) facing = delta.Yaw();
    }
    // A sliding flyer moves towards the target whatever way it is facing; any other moves along
    // its nose.
    const Int3Offset step = AirMover::FlyStepFor(mover_.MovementSpeed(), config.CanSlide ? facing : yaw);

    if (inMin) {
        // Too close: a sliding flyer backs away while it faces the target, any other turns half a
        // circle, 512 of 1024, and flies off forwards.
        if (config.CanSlide) {
            FlightStep(entity, mover_, facing, config.CruiseHeight, -step, false);
        } else {
            FlightStep(entity, mover_, facing + TurnAngle(512), config.CruiseHeight, step, false);
        }
        return false;
    }

    // The stuck test: the buffer is full, its oldest and newest positions lie at most 4095 apart,
    // and the target is within the close-enough range. The square is taken in 64 bits, since a
    // range of 50000 already gives 2500000000, too much for 32.
    if (recentPositions_.Count() == recentPositions_.Capacity() &&
        (recentPositions_.Last() - recentPositions_.First()).Length() <= 4095 &&
        delta.HorizontalLengthSquared() <= int64_t{CloseEnoughRange} * CloseEnoughRange)
        return true;

    // The target is less than one step away. A flyer that can neither slide nor take off
    // vertically ends here, as it cannot stop on the spot. The others move by exactly what is
    // left, then change height until they reach cruise height.
    if (delta.HorizontalLengthSquared() < step.HorizontalLengthSquared()) {
        if (!config.CanSlide && !config.VerticalTakeOff) return true;
        if (delta.HorizontalLengthSquared() != 0)
            FlightStep(entity, mover_, facing, height, Int3Offset(delta.X, delta.Y, 0), false);
        if (mover_.Height() == config.CruiseHeight) return true;
        AdjustAltitude(entity, mover_, mover_.Facing(), config.CruiseHeight, false);
        return false;
    }

    if (!config.CanSlide) {
        const int32_t r = TurnRadius(mover_.MovementSpeed(), mover_.TurnSpeedBase().Angle());
        // Picks the turning circle on the side the flyer would turn to. Yaw 0 and a wanted facing
        // of 256 differ by 768, so the centre lies at +256, the same side as the target.
        const TurnAngle side((yaw - facing).Angle() >= 512 ? 256 : -256);
        const Int3Offset toCircle = Int3Offset(0, -1024, 0).Rotate(IntRotation::FromYaw(yaw + side)) * r / 1024;
        const Int3Position circleCentre = mover_.CenterPosition() + toCircle;
        // A target inside the circle cannot be reached by turning towards it, as the flyer would
        // go round it forever. It flies straight on until the target lies outside.
        if ((targetCentre - circleCentre).HorizontalLengthSquared() < int64_t{r} * r) facing = yaw;
    }

    // Recorded on plain approach ticks alone, so backing off and the final step do not feed the
    // stuck test.
    recentPositions_.Add(mover_.CenterPosition());
    FlightStepPlain(entity, mover_, facing, config.CruiseHeight, false);
    return false;
}

} // namespace Veltor::Common
