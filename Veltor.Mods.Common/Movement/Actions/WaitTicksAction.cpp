/*
 * Counts ticksLeft_ down and ends in the tick that brings it to zero.
 */
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"

namespace Veltor::Common {

WaitTicksAction::WaitTicksAction(int32_t ticks, bool interruptible) : ticksLeft_(ticks) {
    SetInterruptible(interruptible);
}

const TypeInfo& WaitTicksAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WaitTicksAction>("WaitTicksAction").Base<EntityAction>();
    return info;
}

bool WaitTicksAction::Tick(SimEntity&) {
    if (IsCanceling() || ticksLeft_ <= 0) return true;
    // A count of 3 answers false, false, true; 1 and 0 both end at the first tick.
    return --ticksLeft_ <= 0;
}

} // namespace Veltor::Common
