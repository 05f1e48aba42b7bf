/*
 * Turns a mover by one step per tick. Tick only decides whether to turn, wait or end, and leaves
 * the angle arithmetic to Step, which needs no entity.
 */
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

namespace Veltor::Common {

TurnAngle TurnAction::Step(TurnAngle current, TurnAngle desired, TurnAngle speed) noexcept {
    const int32_t ahead = (desired - current).Angle();  // 0 .. 1023, positive way round
    const int32_t behind = (current - desired).Angle(); // 0 .. 1023, negative way round
    const int32_t step = speed.Angle();
    // From 1000 to 10 the way ahead is 34. A speed of 40 lands on 10 at once; a speed of 20 gives
    // 1020 first, then 10, as only 14 are left.
    if (ahead < step || behind < step) return desired;
    return ahead < behind ? current + speed : current - speed;
}

bool TurnAction::Tick(SimEntity& entity) {
    if (State() == EntityActionState::Canceling) return true;
    FacingMover* mover = entity.GetOrDefault<FacingMover>();
    if (mover == nullptr) return true;
    if (!mover->CanTurnNow()) return false;
    if (mover->Facing() == desired_) return true;
    mover->SetFacing(Step(mover->Facing(), desired_, mover->TurnSpeed()));
    return false;
}

const TypeInfo& TurnAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TurnAction>("TurnAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
