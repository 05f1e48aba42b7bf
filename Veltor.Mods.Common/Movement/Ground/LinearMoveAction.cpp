/*
 * Works out every position afresh from start_, end_ and the step count, so rounding never adds up
 * along the way, and leaves the actual placing to the positioner.
 */
#include "Veltor.Mods.Common/Movement/Ground/LinearMoveAction.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"

#include <memory>

namespace Veltor::Common {

LinearMoveAction::LinearMoveAction(Positioner positioner, Int3Position start, Int3Position end, int32_t length,
                                   Holder holder, std::optional<TurnAngle> facing)
    : positioner_(std::move(positioner)), holder_(std::move(holder)), start_(start), end_(end), length_(length),
      facing_(facing) {
    if (!positioner_) throw ArgumentNullError("positioner");
    SetInterruptible(false);
}

const TypeInfo& LinearMoveAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinearMoveAction>("LinearMoveAction").Base<EntityAction>();
    return info;
}

void LinearMoveAction::OnFirstRun(SimEntity&) {
    if (facing_) QueueChild(std::make_shared<TurnAction>(*facing_));
}

bool LinearMoveAction::Tick(SimEntity& entity) {
    if (holder_ && holder_(entity)) return false;
    // Dividing by length_ - 1 puts the last step exactly on end_: a length of 5 uses 0/4, 1/4,
    // 2/4, 3/4 and 4/4. Lengths below 2 bypass the division, which would be by zero for 1.
    const Int3Position position = length_ < 2 ? end_ : Int3Position::Lerp(start_, end_, ticks_, length_ - 1);
    positioner_(entity, position);
    ++ticks_;
    return ticks_ >= length_;
}

} // namespace Veltor::Common
