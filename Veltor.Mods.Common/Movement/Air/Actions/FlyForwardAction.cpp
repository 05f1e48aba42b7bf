/*
 * Takes one forward step per tick along the current facing until its ticks or its distance run
 * out. The two factories each set one limit and leave the other at 0, and Tick tells the modes
 * apart by those values.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyForwardAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

namespace Veltor::Common {

FlyForwardAction::FlyForwardAction(SimEntity& entity, int32_t ticks, int32_t distance)
    : mover_(AirMover::Require(entity)), altitude_(mover_.Config().CruiseHeight), ticks_(ticks), distance_(distance) {}

// The constructor is private, out of reach of make_shared, hence the plain new.
std::shared_ptr<FlyForwardAction> FlyForwardAction::ForTicks(SimEntity& entity, int32_t ticks) {
    return std::shared_ptr<FlyForwardAction>(new FlyForwardAction(entity, ticks, 0));
}

std::shared_ptr<FlyForwardAction> FlyForwardAction::ForDistance(SimEntity& entity, int32_t distance) {
    return std::shared_ptr<FlyForwardAction>(new FlyForwardAction(entity, 0, distance));
}

const TypeInfo& FlyForwardAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlyForwardAction>("FlyForwardAction").Base<EntityAction>();
    return info;
}

bool FlyForwardAction::Tick(SimEntity& entity) {
    if (mover_.ForcedLanding()) {
        Cancel(entity, false);
        return true;
    }
    if (IsCanceling()) return true;
    // With 3 ticks the count passes at 0, 1 and 2 and fails at 3, so three steps are flown.
    // Negative ticks always pass, and 0 ticks leave the decision to the distance.
    const bool goOn = ticks_ >= 1 ? ticksDone_++ < ticks_ : ticks_ != 0 || distance_ > 0;
    if (!goOn) return true;
    // A distance of 1000 with steps of 300 goes to 700, 400, 100 and -200: the fourth step is
    // flown in full and overshoots by 200.
    if (distance_ != 0) distance_ -= mover_.FlyStep(mover_.Facing()).HorizontalLength();
    FlightStepPlain(entity, mover_, mover_.Facing(), altitude_, false);
    return false;
}

} // namespace Veltor::Common
