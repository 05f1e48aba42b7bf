/*
 * Checks on each of its own ticks whether the flyer is between the minimum and maximum range of
 * its target, and queues a move as a child when it is not. The target is refreshed first, and the
 * effective target then switches to the remembered one when the refresh says so. movingIntoBand_
 * carries over from the tick that queued a move to the next own tick.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyFollowTargetAction.h"

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

namespace Veltor::Common {

// The remembered target is built from the member target_, because the parameter has been moved
// from by then. This relies on target_ being declared before rememberedTarget_.
FlyFollowTargetAction::FlyFollowTargetAction(SimEntity& entity, CommandTarget target, int32_t minimumRange,
                                             int32_t maximumRange, std::optional<Int3Position> initialTargetPosition,
                                             std::optional<ArgbColor> lineColour)
    : mover_(AirMover::Require(entity)), target_(std::move(target)),
      rememberedTarget_(InitialRememberedTarget(entity, target_, initialTargetPosition)), minimumRange_(minimumRange),
      maximumRange_(maximumRange), lineColour_(lineColour) {}

const TypeInfo& FlyFollowTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlyFollowTargetAction>("FlyFollowTargetAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

Generator<TargetLineNode> FlyFollowTargetAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    TargetLineNode line{EffectiveTarget(), *lineColour_};
    co_yield line;
}

bool FlyFollowTargetAction::Tick(SimEntity& entity) {
    if (mover_.ForcedLanding()) Cancel(entity, false);
    if (IsCanceling()) return true;
    const TargetRefresh refresh = RefreshFollowedTarget(entity, target_, rememberedTarget_);
    useRememberedTarget_ = refresh.UseRemembered;
    // The flag is still set only on the first own tick after a move into the band; a changed
    // target at that point ends the action instead of starting another approach.
    if (movingIntoBand_ && refresh.Changed) return true;
    movingIntoBand_ = false;
    if (useRememberedTarget_ && !rememberedTarget_.IsValidFor(entity.Owner())) return true;

    const CommandTarget& effective = EffectiveTarget();
    const Int3Position centre = mover_.CenterPosition();
    // With a range of 2048 to 5120, a flyer at 6000 or at 1000 is sent to move, while one at 3000
    // stays in the band.
    if (!effective.IsInRange(centre, WorldLength(maximumRange_)) ||
        effective.IsInRange(centre, WorldLength(minimumRange_))) {
        movingIntoBand_ = true;
        // The move is given the real target, not the remembered one; the place last known goes
        // along only as the starting position.
        QueueChild(mover_.MoveWithinRange(entity, target_, WorldLength(minimumRange_), WorldLength(maximumRange_),
                                          effective.CenterPosition(), lineColour_));
        return false;
    }
    // A flyer that cannot hover has to keep moving, so it may leave the band again and be sent
    // back on a later tick.
    if (!mover_.Config().CanHover)
        FlightStepPlain(entity, mover_, mover_.Facing(), mover_.Config().CruiseHeight, false);
    return useRememberedTarget_;
}

} // namespace Veltor::Common
