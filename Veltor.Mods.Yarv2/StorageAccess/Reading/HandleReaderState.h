#pragma once

// A reader's hold on the directory handle of its owner: it registers one
// use of the handle while it lives, so the descriptor stays open under it
// even when the owner lets go meanwhile.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryHandleBox.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class HandleReaderState {
public:
    // ArgumentNullError without an owner; ObjectDisposedError when the
    // owner holds no handle any more.
    HandleReaderState(DirectoryHandleBox* owner, std::shared_ptr<const void> valueObject, int64_t valueNumber);
    ~HandleReaderState();
    HandleReaderState(const HandleReaderState&) = delete;
    HandleReaderState& operator=(const HandleReaderState&) = delete;

    DirectoryHandleBox* Owner() const noexcept { return owner_; }
    const std::shared_ptr<SharedFileHandle>& Handle() const noexcept { return handle_; }
    // The reader's own lock, for the reads it serialises.
    const std::shared_ptr<std::mutex>& Companion() const noexcept { return companion_; }
    const std::shared_ptr<const void>& ValueObject() const noexcept { return valueObject_; }
    int64_t ValueNumber() const noexcept { return valueNumber_; }

private:
    std::shared_ptr<std::mutex> companion_;
    DirectoryHandleBox* owner_ = nullptr;
    std::shared_ptr<SharedFileHandle> handle_;
    std::shared_ptr<const void> valueObject_;
    int64_t valueNumber_ = 0;
};

} // namespace Veltor::Yarv2
