#pragma once

// The lock file beside a storage root, which serialises the changes of the
// root's state file across processes: starting a replacement of the whole
// root and the recovery at open. Holding the lock is holding the open file
// with an exclusive advisory lock on it; destroying the holder releases it.
// Two holders in one process exclude each other too.
//
// The same file guards the temporary files of writes in progress with a
// lock of its own kind (a byte-range lock of the open file, which the
// whole-file lock above does not see): every write holds it shared for as
// long as a temporary file of its stands, and the sweep at open that
// removes the temporaries a crash left holds it exclusively, so that no
// process ever removes another one's write in progress.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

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

// A write's hold on the temporary files in the directory's lock file,
// waiting while a sweep runs; the hold lasts while the descriptor is open.
// False, with nothing held, when the lock file cannot be opened or made or
// the lock call fails.
bool HoldTemporaryFilesForWrite(int directory, OwnedDescriptor& held,
                                const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());
// The same beside the root, in either mode.
bool HoldRootTemporaryFilesForWrite(const StorageRoot& root, OwnedDescriptor& held);
// The sweep's hold, without waiting: false while any write holds its own.
bool TryHoldTemporaryFilesForSweep(int directory, OwnedDescriptor& held,
                                   const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());

} // namespace Veltor::Yarv2
