#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

SharedFileHandle::SharedFileHandle(OwnedDescriptor descriptor, PlatformConstants options, FileStatusRecord status)
    : descriptor_(std::move(descriptor)), options_(options), status_(status) {}

int SharedFileHandle::Descriptor() const {
    std::lock_guard guard(lock_);
    return descriptor_.Get();
}

void SharedFileHandle::Acquire() {
    std::lock_guard guard(lock_);
    if (uses_ <= 0) throw ObjectDisposedError("SharedFileHandle");
    ++uses_;
}

void SharedFileHandle::Release() {
    OwnedDescriptor closing;
    {
        std::lock_guard guard(lock_);
        if (uses_ <= 0) throw InvalidOperationError("The file handle was released more often than it was acquired.");
        if (--uses_ == 0) closing = std::move(descriptor_);
    }
    // closing goes out of scope here, outside the lock.
}

bool SharedFileHandle::Confirm() const {
    std::function<bool()> hook;
    {
        std::lock_guard guard(lock_);
        hook = confirmation_;
    }
    // Asked outside the lock: the hook may well look at the handle.
    return !hook || hook();
}

void SharedFileHandle::SetConfirmation(std::function<bool()> hook) {
    std::lock_guard guard(lock_);
    confirmation_ = std::move(hook);
}

void TakeAndDisposeHandle(std::atomic<std::shared_ptr<SharedFileHandle>>& slot) {
    if (auto old = slot.exchange(nullptr, std::memory_order_acq_rel)) old->Release();
}

} // namespace Veltor::Yarv2
