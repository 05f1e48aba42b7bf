#pragma once

// The lock file beside a storage root, which serialises the changes of the
// root's state file across processes: starting a replacement of the whole
// root and the recovery at open. Holding the lock is holding the open file
// with an exclusive advisory lock on it; destroying the holder releases it.
// Two holders in one process exclude each other too.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"

#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

class StorageRoot;

struct RootLockFile {
    static constexpr std::string_view Name = ".storage-root.lock";
};

// True with the lock held in the out holder. False, with no holder and no
// descriptor left open, for a lock file that is a link, not a regular file
// with one link, cannot be opened or made, or is locked by another holder;
// a missing lock file is made 0600 and the directory synced.
bool TryOpenLockFileIn(int directory, const PlatformConstants& constants, std::unique_ptr<FileLock>& lock,
                       const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());
// The same in the root's parent directory.
bool TryOpenRootLockFile(const StorageRoot& root, std::unique_ptr<FileLock>& lock);

} // namespace Veltor::Yarv2
