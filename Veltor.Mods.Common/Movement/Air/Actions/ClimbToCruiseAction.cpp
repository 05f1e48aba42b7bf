/*
 * Turns a standing flyer into a flying one and raises it a step per tick until it is at cruise
 * height. The first run gives up the ground cells and announces the takeoff; the ticks then do
 * only the climbing.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"

namespace Veltor::Common {

ClimbToCruiseAction::ClimbToCruiseAction(SimEntity& entity) : mover_(AirMover::Require(entity)) {}

const TypeInfo& ClimbToCruiseAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClimbToCruiseAction>("ClimbToCruiseAction").Base<EntityAction>();
    return info;
}

void ClimbToCruiseAction::OnFirstRun(SimEntity& entity) {
    // Holding cells is the sign of standing on the ground; a flyer that holds none is taken to be
    // in the air and announces nothing.
    if (mover_.ForcedLanding() || !mover_.HasOccupiedCells()) return;
    mover_.ClearOccupiedCells();
    // Checked after the cells are released: a flyer already above this height still gives them up,
    // but plays no sound and tells no listener.
    if (mover_.Height() > mover_.Config().MinAirborneHeight) return;
    PlayOneOf(entity, mover_.Config().TakeoffSounds);
    for (TakeoffListener& l : entity.All<TakeoffListener>()) l.TookOff(entity);
}

bool ClimbToCruiseAction::Tick(SimEntity& entity) {
    if (mover_.ForcedLanding()) {
        Cancel(entity, false);
        return true;
    }
    if (IsCanceling()) return true;
    const AirMoverConfig& config = mover_.Config();
    // A flyer above cruise height ends here too; this action does not bring it down.
    if (mover_.Height() >= config.CruiseHeight) return true;
    if (config.VerticalTakeOff) {
        AdjustAltitude(entity, mover_, mover_.Facing(), config.CruiseHeight, false);
    } else {
        FlightStepPlain(entity, mover_, mover_.Facing(), config.CruiseHeight, false);
    }
    return false;
}

} // namespace Veltor::Common
