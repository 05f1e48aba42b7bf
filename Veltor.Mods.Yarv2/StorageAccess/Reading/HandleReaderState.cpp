#include "Veltor.Mods.Yarv2/StorageAccess/Reading/HandleReaderState.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {
std::shared_ptr<std::mutex> NewCompanion() { return std::make_shared<std::mutex>(); }
} // namespace

HandleReaderState::HandleReaderState(DirectoryHandleBox* owner, std::shared_ptr<const void> valueObject,
                                     int64_t valueNumber)
    : companion_(NewCompanion()) {
    if (!owner) throw ArgumentNullError("owner");
    auto handle = owner->Current();
    if (!handle) throw ObjectDisposedError("DirectoryHandleBox");
    // The handle may have been released between the load and here; Acquire
    // says so with the same error.
    handle->Acquire();
    owner_ = owner;
    handle_ = std::move(handle);
    valueObject_ = std::move(valueObject);
    valueNumber_ = valueNumber;
}

HandleReaderState::~HandleReaderState() {
    if (handle_) handle_->Release();
}

} // namespace Veltor::Yarv2
