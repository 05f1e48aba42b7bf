#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

RunOnceGuard::RunOnceGuard(std::function<void(RunOnceGuard&)> action, int64_t generation)
    : action_(std::move(action)), generation_(generation) {
    if (!action_) throw ArgumentNullError("action");
}

void RunOnceGuard::Invoke() {
    if (done_.load()) return;
    action_(*this);
    done_.store(true);
}

} // namespace Veltor::Yarv2
