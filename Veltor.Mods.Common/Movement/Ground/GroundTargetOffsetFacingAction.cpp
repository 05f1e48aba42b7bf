/*
 * Lets the inherited approach finish before it looks at the facing, then queues a turn as a child
 * if the two facings differ.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetOffsetFacingAction.h"

#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

GroundTargetOffsetFacingAction::GroundTargetOffsetFacingAction(SimEntity& entity, CommandTarget target,
                                                               std::optional<Int3Offset> offset,
                                                               std::optional<TurnAngle> finalFacing,
                                                               std::optional<Int3Position> initialTargetPosition,
                                                               std::optional<ArgbColor> lineColour)
    : GroundTargetOffsetAction(entity, std::move(target), offset, lineColour, DeferInitialisation{}),
      finalFacing_(finalFacing) {
    // The base constructors are given DeferInitialisation, so this call comes once finalFacing_ is
    // set and this class's overrides are in effect.
    Initialise(entity, initialTargetPosition);
}

const TypeInfo& GroundTargetOffsetFacingAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GroundTargetOffsetFacingAction>("GroundTargetOffsetFacingAction")
                                      .Base<GroundTargetOffsetAction>();
    return info;
}

bool GroundTargetOffsetFacingAction::Tick(SimEntity& entity) {
    if (!GroundTargetOffsetAction::Tick(entity)) return false;
    // A cancelled approach ends without the turn. After the turn the next tick passes through the
    // approach again and finds the facings equal here, which ends the action.
    if (IsCanceling() || !finalFacing_ || mover_->Facing() == *finalFacing_) return true;
    QueueChild(std::make_shared<TurnAction>(*finalFacing_));
    return false;
}

} // namespace Veltor::Common
