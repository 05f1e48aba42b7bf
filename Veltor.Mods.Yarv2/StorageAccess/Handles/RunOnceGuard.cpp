#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

RunOnceGuard::RunOnceGuard(std::function<void(RunOnceGuard&)> action) : action_(std::move(action)) {
    if (!action_) throw ArgumentNullError("action");
}

void RunOnceGuard::Invoke() {
    if (done_) return;
    action_(*this);
    done_ = true;
}

} // namespace Veltor::Yarv2
