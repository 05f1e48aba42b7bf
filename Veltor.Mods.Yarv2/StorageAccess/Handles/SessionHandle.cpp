#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

SessionHandle::SessionHandle(std::shared_ptr<StoreRequest> store, std::shared_ptr<const StoreReply> answer)
    : lock_(std::make_shared<std::mutex>()), store_(std::move(store)), answer_(std::move(answer)) {
    if (!store_) throw ArgumentNullError("store");
    if (!answer_) throw ArgumentNullError("answer");
}

bool SessionHandle::IsOpenFor(const StoreRequest* store) const noexcept { return store == store_.get() && !Closed(); }

bool SessionHandle::IsHandleCurrent(const EntryHandle* handle) const noexcept {
    if (Closed()) return false;
    const auto current = Current();
    if (!current || !handle || handle->Closed()) return false;
    return handle->Owner().get() == this && handle->State().get() == current.get();
}

} // namespace Veltor::Yarv2
