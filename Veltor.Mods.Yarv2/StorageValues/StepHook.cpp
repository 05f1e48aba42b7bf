/*
 * Holds one shared handler and calls it synchronously on the notifying thread, so an exception the
 * handler throws passes through Notify to its caller.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StepHook.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

StepHook& StepHook::Instance() {
    static StepHook instance;
    return instance;
}

void StepHook::SetHandler(Handler handler) {
    handler_.store(handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr);
}

void StepHook::Notify(StoreStep step) const {
    auto value = static_cast<int32_t>(step);
    if (value < 0 || value > 4) throw ArgumentOutOfRangeError("step", "The step is not a defined step.");
    // This local reference keeps the handler alive during the call, even if SetHandler replaces
    // it.
    std::shared_ptr<const Handler> handler = handler_.load();
    if (handler) (*handler)(step);
}

} // namespace Veltor::Yarv2
