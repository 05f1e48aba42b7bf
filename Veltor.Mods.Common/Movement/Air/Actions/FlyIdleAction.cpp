/*
 * Keeps a flyer busy while it has nothing else to do. The constructor settles who is told and
 * whether the flyer moves at all; each tick then checks the reasons to end, tells the listeners
 * and, if needed, flies one step.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

namespace Veltor::Common {

// Listeners are collected once, here, so one added to the entity later is not told by this action.
FlyIdleAction::FlyIdleAction(SimEntity& entity, int32_t ticks, bool idle)
    : mover_(AirMover::Require(entity)), idle_(idle), remainingTicks_(ticks) {
    if (idle)
        for (IdleTickListener& l : entity.All<IdleTickListener>())
            // The mover's own idle hook would queue more idle flight.
            if (static_cast<IdleTickListener*>(&mover_) != &l) idleListeners_.push_back(&l);
    const AirMoverConfig& config = mover_.Config();
    // A speed of 1 or more moves, 0 stays put, and a negative one moves only a flyer that cannot
    // hover.
    movesWhileIdle_ = config.IdleSpeed >= 1 || (config.IdleSpeed < 0 && !config.CanHover);
}

const TypeInfo& FlyIdleAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlyIdleAction>("FlyIdleAction").Base<EntityAction>();
    return info;
}

bool FlyIdleAction::Tick(SimEntity& entity) {
    if (remainingTicks_ == 0) return true;
    if (remainingTicks_ < 0 && NextAction() != nullptr) return true;
    if (mover_.ForcedLanding() || IsCanceling()) return true;
    // Only a positive count runs down; a negative one must stay negative, or it would reach the
    // end test above.
    if (remainingTicks_ > 0) --remainingTicks_;
    for (IdleTickListener* l : idleListeners_) l->IdleTick(entity);
    if (!movesWhileIdle_) return false;
    const TurnAngle facing = mover_.Facing();
    const Int3Offset step = AirMover::FlyStepFor(mover_.IdleMovementSpeed(), facing);
    // The wanted facing is taken anew from the current one on each tick, so the turn is never
    // completed and the path bends into a circle.
    FlightStep(entity, mover_, facing + TurnAngle(256), mover_.Config().CruiseHeight, step, idle_);
    return false;
}

} // namespace Veltor::Common
