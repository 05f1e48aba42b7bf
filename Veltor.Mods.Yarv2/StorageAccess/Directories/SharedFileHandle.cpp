/*
 * Keeps a directory descriptor alive by a use count and proves later that paths below it still
 * lead to the same files. The lock guards the descriptor, the count and the hook; it is not
 * recursive, so members that hold it read descriptor_ directly instead of calling Descriptor. The
 * count reaches 0 exactly when the descriptor is given up, and it never rises again.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"

#include "Veltor.Game/Support/Errors.h"

#include <limits>

namespace Veltor::Yarv2 {

SharedFileHandle::SharedFileHandle(OwnedDescriptor descriptor, PlatformConstants options, FileStatusRecord status)
    : options_(options), status_(status) {
    // Both checks come before the move into the member, so a refused descriptor is still owned by
    // the parameter and goes away with it.
    if (!descriptor.IsOpen())
        throw ArgumentOutOfRangeError("descriptor", "A directory handle needs an open descriptor.");
    if (!status.IsDirectory()) throw ArgumentError("A directory handle must be opened on a directory.", "status");
    descriptor_ = std::move(descriptor);
}

// The lock is left before the number is used, so the caller needs a use of its own to keep it
// valid.
int SharedFileHandle::Descriptor() const {
    std::lock_guard guard(lock_);
    return descriptor_.Get();
}

bool SharedFileHandle::TryAddRef() {
    std::lock_guard guard(lock_);
    if (!descriptor_.IsOpen() || uses_ < 1) return false;
    if (uses_ == std::numeric_limits<int32_t>::max()) throw OverflowError("A directory handle has too many uses.");
    ++uses_;
    return true;
}

void SharedFileHandle::Acquire() {
    if (!TryAddRef()) throw ObjectDisposedError("SharedFileHandle");
}

void SharedFileHandle::Release() {
    // Declared before the locked block so that it outlives the guard. With two uses the first
    // Release leaves 1 and moves nothing; the second reaches 0 and moves the descriptor here.
    OwnedDescriptor closing;
    {
        std::lock_guard guard(lock_);
        if (uses_ < 1) return;
        if (--uses_ == 0) closing = std::move(descriptor_);
    }
    // closing goes out of scope here, outside the lock.
}

bool SharedFileHandle::TryReopen(OwnedDescriptor& descriptor, FileStatusRecord& status) const {
    descriptor.Reset();
    status = FileStatusRecord();
    // Held through the whole reopen, so a concurrent Release cannot close the descriptor between
    // the status check and the open.
    std::lock_guard guard(lock_);
    if (!descriptor_.IsOpen() || uses_ < 1) return false;
    FileStatusRecord current;
    if (!ReadFileStatus(descriptor_.Get(), options_, current) || !current.IsDirectory() || !current.SameFile(status_))
        return false;
    // Opening "." gives an independent read position, which a duplicated descriptor would share
    // with the held one.
    OwnedDescriptor reopened(
        NativeDescriptorCalls::Posix().OpenAt(descriptor_.Get(), ".", options_.DirectoryOpenFlags()));
    if (!reopened.IsOpen()) return false;
    descriptor = std::move(reopened);
    status = current;
    return true;
}

bool SharedFileHandle::VerifyPathChain(std::span<const std::string> segments, std::span<const FileStatusRecord> chain,
                                       const FileStatusRecord& file) const {
    // Also protects chain[0] and segments.back() below, which need at least one element.
    if (segments.empty() || chain.size() != segments.size()) return false;
    OwnedDescriptor current;
    FileStatusRecord status;
    if (!TryReopen(current, status) || !status.SameFile(chain[0])) return false;
    const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix();
    // Stops before the last segment. For "a", "b.txt" the one round opens "a" and compares it with
    // chain[1]; "b.txt" is left for the file open below.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        OwnedDescriptor next(calls.OpenAt(current.Get(), segments[i].c_str(), options_.DirectoryOpenFlags()));
        if (!next.IsOpen()) return false;
        if (!ReadFileStatus(next.Get(), options_, status) || !status.IsDirectory() || !status.SameFile(chain[i + 1]))
            return false;
        current = std::move(next);
    }
    OwnedDescriptor last(calls.OpenAt(current.Get(), segments.back().c_str(), options_.FileOpenFlags()));
    if (!last.IsOpen()) return false;
    // Directories were compared by SameFile, while the file must match the whole recorded status
    // by Equals.
    return ReadFileStatus(last.Get(), options_, status) && status.IsRegularFile() && status.Equals(file);
}

bool SharedFileHandle::Confirm() const {
    std::function<bool()> hook;
    {
        std::lock_guard guard(lock_);
        // Copied under the lock, so a concurrent SetConfirmation cannot destroy the hook while it
        // runs.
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
    // The exchange hands the old handle to one caller alone, so two threads emptying the same slot
    // release its use once.
    if (auto old = slot.exchange(nullptr, std::memory_order_acq_rel)) old->Release();
}

} // namespace Veltor::Yarv2
