#include "Veltor.Mods.Common/Movement/Actions/RetryingCallbackAction.h"

namespace Veltor::Common {

const TypeInfo& RetryingCallbackAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RetryingCallbackAction>("RetryingCallbackAction").Base<EntityAction>();
    return info;
}

bool RetryingCallbackAction::Tick(SimEntity& entity) {
    if (IsCanceling() || !callback_) return true;
    if (!callback_(entity)) return false;
    // What the function holds goes with the step, not with the chain.
    callback_ = nullptr;
    return true;
}

} // namespace Veltor::Common
