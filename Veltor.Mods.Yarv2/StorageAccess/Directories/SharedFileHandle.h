#pragma once

// The counted owner of one open directory descriptor, shared by the roots,
// views, opened files and readers that use it. The last Release closes the
// descriptor, after leaving the handle's lock so that a slow close never
// holds up another user; once closed, the handle never opens again.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class SharedFileHandle {
public:
    // One use, the creator's. ArgumentOutOfRangeError naming "descriptor"
    // for a closed descriptor, ArgumentError naming "status" for a status
    // that is not a directory's.
    SharedFileHandle(OwnedDescriptor descriptor, PlatformConstants options, FileStatusRecord status);
    SharedFileHandle(const SharedFileHandle&) = delete;
    SharedFileHandle& operator=(const SharedFileHandle&) = delete;

    // -1 once the last use was released.
    int Descriptor() const;
    const PlatformConstants& Options() const noexcept { return options_; }
    const PlatformConstants& Constants() const noexcept { return options_; }
    const FileStatusRecord& Status() const noexcept { return status_; }

    // One more use; false once the descriptor is closed, OverflowError when
    // the count is at its largest.
    bool TryAddRef();
    // TryAddRef, with ObjectDisposedError once the descriptor is closed.
    void Acquire();
    // One use fewer; the last closes the descriptor. Calls after the last
    // do nothing.
    void Release();

    // A fresh descriptor of the same directory (an open of "." below the
    // held one) and the status it was checked by, for the caller to own.
    // False, with no descriptor and the zero status, once the handle is
    // closed or when the held descriptor no longer names the directory it
    // was opened on.
    bool TryReopen(OwnedDescriptor& descriptor, FileStatusRecord& status) const;
    // Whether the path still leads from this directory through the same
    // directories (chain[0] this one, chain[i] the one after segment i - 1)
    // to an unchanged regular file. Nothing follows a link.
    bool VerifyPathChain(std::span<const std::string> segments, std::span<const FileStatusRecord> chain,
                         const FileStatusRecord& file) const;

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
