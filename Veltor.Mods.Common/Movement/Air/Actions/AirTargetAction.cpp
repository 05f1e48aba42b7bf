/*
 * Runs a short chain of child flights and counts the ticks the flyer spends beyond the map.
 * OnFirstRun queues the way to the target or a climb, then endless forward flight. Tick steps the
 * children itself, and cancels the current one when the allowance is used up, since the forward
 * flight would not end alone.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/AirTargetAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyForwardAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

namespace Veltor::Common {

AirTargetAction::AirTargetAction(SimEntity& entity, int32_t ticksOutside)
    : mover_(AirMover::Require(entity)), ticksOutside_(ticksOutside) {
    // Tick must run while a child is flying, or the ticks outside the map would go uncounted; it
    // therefore calls TickChild itself.
    SetChildHasPriority(false);
}

// The target has to be in place before the first run, where hasTarget_ picks the route.
std::shared_ptr<AirTargetAction> AirTargetAction::ToTarget(SimEntity& entity, CommandTarget target,
                                                           int32_t ticksOutside) {
    auto action = std::make_shared<AirTargetAction>(entity, ticksOutside);
    action->target_ = std::move(target);
    action->hasTarget_ = true;
    return action;
}

const TypeInfo& AirTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AirTargetAction>("AirTargetAction").Base<EntityAction>();
    return info;
}

std::vector<CommandTarget> AirTargetAction::Targets() const {
    if (hasTarget_) return {target_};
    return {};
}

void AirTargetAction::OnFirstRun(SimEntity& entity) {
    if (hasTarget_) {
        QueueChild(std::make_shared<MoveWithinRangeAction>(entity, target_));
    } else if (mover_.Config().VerticalTakeOff && mover_.Height() != mover_.Config().CruiseHeight) {
        QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
    }
    QueueChild(FlyForwardAction::ForTicks(entity, -1));
}

bool AirTargetAction::Tick(SimEntity& entity) {
    // Cancelling comes before the check below, so that a forced landing can end the action in this
    // same tick.
    if (mover_.ForcedLanding()) Cancel(entity, false);
    if (IsCanceling()) return true;
    if (!entity.World().Map()->Contains(mover_.Location())) {
        // An allowance of 2 falls to 1, 0 and then -1, so the third tick outside cancels the
        // child. Coming back over the map does not restore the count.
        --ticksOutside_;
        if (ticksOutside_ < 0)
            if (std::shared_ptr<EntityAction> child = ChildAction()) child->Cancel(entity, false);
    }
    return TickChild(entity);
}

} // namespace Veltor::Common
