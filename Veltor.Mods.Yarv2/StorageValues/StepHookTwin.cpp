/*
 * Passes read steps to one shared handler, kept separately from StepHook's, so setting one leaves
 * the other alone.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StepHookTwin.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

StepHookTwin& StepHookTwin::Instance() {
    static StepHookTwin instance;
    return instance;
}

void StepHookTwin::SetHandler(Handler handler) {
    handler_.store(handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr);
}

void StepHookTwin::Notify(ReadStep step) const {
    auto value = static_cast<int32_t>(step);
    if (value < 0 || value > 2) throw ArgumentOutOfRangeError("step", "The step is not a defined step.");
    // The loaded copy owns the handler until the call returns, so a handler may even remove
    // itself.
    std::shared_ptr<const Handler> handler = handler_.load();
    if (handler) (*handler)(step);
}

} // namespace Veltor::Yarv2
