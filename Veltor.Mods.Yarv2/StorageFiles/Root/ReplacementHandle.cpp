#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplacementHandle.h"

namespace Veltor::Yarv2 {

ReplacementHandle::ReplacementHandle(const StorageRoot* root, std::shared_ptr<EntryHandle> lease,
                                     std::unique_ptr<FileLock> lock, const StorageId& id,
                                     std::shared_ptr<const ProgressReporter> progress)
    : root_(root), lease_(std::move(lease)), fileLock_(std::move(lock)), id_(id), progress_(std::move(progress)) {}

bool ReplacementHandle::Take(const StorageRoot* root, std::shared_ptr<EntryHandle>& lease,
                             std::unique_ptr<FileLock>& lock, StorageId& id,
                             std::shared_ptr<const ProgressReporter>& progress) {
    std::lock_guard guard(lock_);
    if (root != root_ || !fileLock_) return false;
    lease = std::move(lease_);
    lock = std::move(fileLock_);
    id = id_;
    progress = std::move(progress_);
    return true;
}

void ReplacementHandle::Dispose() {
    std::unique_ptr<FileLock> released;
    std::shared_ptr<EntryHandle> lease;
    {
        std::lock_guard guard(lock_);
        released = std::move(fileLock_);
        lease = std::move(lease_);
        progress_.reset();
    }
}

bool ReplacementHandle::HoldsLock() const {
    std::lock_guard guard(lock_);
    return fileLock_ != nullptr;
}

} // namespace Veltor::Yarv2
