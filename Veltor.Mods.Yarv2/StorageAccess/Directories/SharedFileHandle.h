#pragma once

// The counted owner of one open directory or file descriptor, shared by
// the slots and readers that use it. The last Release closes the
// descriptor, after leaving the handle's lock so that a slow close never
// holds up another user.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class SharedFileHandle {
public:
    // One use, the creator's.
    SharedFileHandle(OwnedDescriptor descriptor, PlatformConstants options, FileStatusRecord status);
    SharedFileHandle(const SharedFileHandle&) = delete;
    SharedFileHandle& operator=(const SharedFileHandle&) = delete;

    // -1 once the last use was released.
    int Descriptor() const;
    const PlatformConstants& Options() const noexcept { return options_; }
    const FileStatusRecord& Status() const noexcept { return status_; }

    // One more use; ObjectDisposedError once the descriptor is closed.
    void Acquire();
    // One use fewer; the last closes the descriptor. Releasing more often
    // than acquired is an InvalidOperationError.
    void Release();

    // Whether what was read through the handle may be trusted; true unless a
    // hook set by the file layer says otherwise.
    bool Confirm() const;
    void SetConfirmation(std::function<bool()> hook);

private:
    mutable std::mutex lock_;
    OwnedDescriptor descriptor_;
    int32_t uses_ = 1;
    PlatformConstants options_;
    FileStatusRecord status_;
    std::function<bool()> confirmation_;
};

// Empties the slot and releases the handle it held, when there was one.
void TakeAndDisposeHandle(std::atomic<std::shared_ptr<SharedFileHandle>>& slot);

} // namespace Veltor::Yarv2
