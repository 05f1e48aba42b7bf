/*
 * Both functions check the object at once, then queue one RunDeferred call that shares its
 * ownership.
 */
#include "Veltor.Mods.Common/Data/DeferredCalls.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include <functional>

namespace Veltor::Common {

void QueueObjectCall(std::shared_ptr<DeferredCallTarget> object) {
    if (object == nullptr) throw ArgumentNullError("object");
    // std::bind accepts a smart pointer as the object of a member function, so the stored
    // shared_ptr is enough.
    QueueForNextTick(std::bind(&DeferredCallTarget::RunDeferred, std::move(object)));
}

void QueueCall(std::shared_ptr<DeferredCallTarget> object) {
    if (object == nullptr) throw ArgumentNullError("object");
    QueueForNextTick([object = std::move(object)] { object->RunDeferred(); });
}

} // namespace Veltor::Common
