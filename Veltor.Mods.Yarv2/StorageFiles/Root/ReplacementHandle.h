#pragma once

// A replacement of the whole root between its start and its finish: the
// root moved aside, the caller's lease and progress reporter, and the lock
// file of the root's parent, held until the handle is finished or
// destroyed, so no other replacement or recovery starts meanwhile.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class StorageRoot;

class ReplacementHandle {
public:
    ReplacementHandle(const StorageRoot* root, std::shared_ptr<EntryHandle> lease, std::unique_ptr<FileLock> lock,
                      const StorageId& id, std::shared_ptr<const ProgressReporter> progress);
    ReplacementHandle(const ReplacementHandle&) = delete;
    ReplacementHandle& operator=(const ReplacementHandle&) = delete;

    // Everything the handle holds, in one step, when it belongs to the root
    // and was not taken before; false otherwise, with the handle unchanged.
    bool Take(const StorageRoot* root, std::shared_ptr<EntryHandle>& lease, std::unique_ptr<FileLock>& lock,
              StorageId& id, std::shared_ptr<const ProgressReporter>& progress);
    // Lets go of the lock and the lease without finishing; the next open of
    // the root finishes the replacement.
    void Dispose();

    const StorageId& Id() const noexcept { return id_; }
    bool HoldsLock() const;

private:
    mutable std::mutex lock_;
    const StorageRoot* root_;
    std::shared_ptr<EntryHandle> lease_;
    std::unique_ptr<FileLock> fileLock_;
    StorageId id_;
    std::shared_ptr<const ProgressReporter> progress_;
};

} // namespace Veltor::Yarv2
