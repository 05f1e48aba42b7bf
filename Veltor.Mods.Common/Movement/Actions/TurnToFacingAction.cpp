/*
 * Turns a ground mover by one step per tick and reports done in the same tick that reaches the
 * facing.
 */
#include "Veltor.Mods.Common/Movement/Actions/TurnToFacingAction.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/FacingMath.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& TurnToFacingAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TurnToFacingAction>("TurnToFacingAction").Base<EntityAction>();
    return info;
}

bool TurnToFacingAction::Tick(SimEntity& entity) {
    GroundMover* mover = &GroundMover::Require(entity);
    // Tested before the disabled and paused states, so a mover that is held up still lets the
    // action end when cancelled or already facing right.
    if (IsCanceling() || mover->Facing() == desired_) return true;
    if (mover->Disabled() || mover->Paused()) return false;
    mover->SetFacing(TurnFacingTowards(mover->Facing(), desired_, mover->TurnSpeed().Angle()));
    return mover->Facing() == desired_;
}

} // namespace Veltor::Common
