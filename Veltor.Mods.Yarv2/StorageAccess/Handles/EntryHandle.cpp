#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

EntryHandle::EntryHandle(std::shared_ptr<SessionHandle> owner, std::shared_ptr<const HandleEntryState> state,
                         std::shared_ptr<std::mutex> lock)
    : owner_(std::move(owner)), state_(std::move(state)), lock_(std::move(lock)) {
    if (!owner_) throw ArgumentNullError("owner");
    if (!state_) throw ArgumentNullError("state");
    if (!lock_) throw ArgumentNullError("lock");
}

const std::shared_ptr<std::mutex>& EntryHandle::Lock() const {
    if (Closed()) throw ObjectDisposedError("EntryHandle");
    return lock_;
}

bool EntryHandle::IsLockedBy(const std::mutex* lock) const noexcept { return !Closed() && lock == lock_.get(); }

bool EntryHandle::IsFor(const SessionHandle* owner, const HandleEntryState* state) const noexcept {
    return !Closed() && owner == owner_.get() && state == state_.get();
}

bool EntryHandle::IsCurrentFor(const StoreRequest* store) const noexcept {
    if (Closed()) return false;
    if (owner_->Store().get() != store || owner_->Closed()) return false;
    const auto current = owner_->Current();
    return current && current.get() == state_.get();
}

std::shared_ptr<EntryHandle> NewEntryHandle(std::shared_ptr<SessionHandle> owner, std::shared_ptr<const void> value,
                                            std::shared_ptr<const void> extra) {
    auto lock = std::make_shared<std::mutex>();
    auto state = std::make_shared<const HandleEntryState>(HandleEntryState{std::move(value), lock, std::move(extra)});
    return std::make_shared<EntryHandle>(std::move(owner), std::move(state), std::move(lock));
}

} // namespace Veltor::Yarv2
