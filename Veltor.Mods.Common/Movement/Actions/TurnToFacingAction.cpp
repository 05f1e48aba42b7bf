#include "Veltor.Mods.Common/Movement/Actions/TurnToFacingAction.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/FacingMover.h"

#include <algorithm>

namespace Veltor::Common {

TurnAngle TurnToFacingAction::Step(TurnAngle current, TurnAngle desired, TurnAngle speed) noexcept {
    const int32_t ahead = (desired - current).Angle(); // 0 .. 1023, positive way round
    const int32_t limit = speed.Angle();
    if (ahead <= 512) return current + TurnAngle(std::min(ahead, limit));
    return current - TurnAngle(std::min(1024 - ahead, limit));
}

bool TurnToFacingAction::Tick(SimEntity& entity) {
    if (State() == EntityActionState::Canceling) return true;
    FacingMover* mover = entity.GetOrDefault<FacingMover>();
    if (mover == nullptr || mover->Facing() == desired_) return true;
    if (!mover->CanTurnNow()) return false;
    mover->SetFacing(Step(mover->Facing(), desired_, mover->TurnSpeed()));
    return false;
}

const TypeInfo& TurnToFacingAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TurnToFacingAction>("TurnToFacingAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
