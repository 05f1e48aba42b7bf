/*
 * Runs the stored function on the first tick that is not cancelled and finishes on that same tick.
 */
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"

namespace Veltor::Common {

const TypeInfo& CallbackAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CallbackAction>("CallbackAction").Base<EntityAction>();
    return info;
}

bool CallbackAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (callback_) {
        // Emptied before the call, so the member no longer holds the function while it runs.
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        callback(entity);
    }
    return true;
}

} // namespace Veltor::Common
