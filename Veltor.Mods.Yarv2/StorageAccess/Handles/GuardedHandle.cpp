#include "Veltor.Mods.Yarv2/StorageAccess/Handles/GuardedHandle.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const void> GuardedHandle::TakeValue() {
    if (!value_) throw InvalidOperationError("The handle's value was taken already.");
    return std::exchange(value_, nullptr);
}

void GuardedHandle::Release(std::shared_ptr<RunOnceGuard>& holder) {
    if (holder) holder->Invoke();
    holder.reset();
}

} // namespace Veltor::Yarv2
