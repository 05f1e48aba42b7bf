#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <string>

namespace Veltor::Yarv2 {

namespace {

constexpr int LockExistingFlags = O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
constexpr int LockCreateFlags = LockExistingFlags | O_CREAT | O_EXCL;
constexpr mode_t LockFileMode = 0600;

// The lock file opened, made 0600 with the directory synced when it is
// missing; -1 for a link, anything but a regular file with one link, and
// every failure.
int OpenLockFileIn(int directory, const NativeDescriptorCalls& calls) {
    if (directory < 0) return -1;
    const std::string name(RootLockFile::Name);
    if (IsLinkAt(directory, name, calls)) return -1;
    int opened = calls.OpenAt(directory, name.c_str(), LockExistingFlags);
    if (opened < 0) {
        if (errno != ENOENT) return -1;
        opened = calls.OpenAtWithMode(directory, name.c_str(), LockCreateFlags, LockFileMode);
        if (opened < 0) return -1;
        if (calls.ChangeMode(opened, LockFileMode) != 0 || calls.Sync(directory) != 0) {
            calls.Close(opened);
            return -1;
        }
    }
    FileStatusRecord status;
    if (!calls.Status(opened, status) || !IsRegularSingleLink(status)) {
        calls.Close(opened);
        return -1;
    }
    return opened;
}

// The first byte of the lock file stands for the temporary files: read
// locks for writes, a write lock for the sweep. Locks of the open file,
// not of the process, so two roots of one process exclude each other too.
bool LockTemporaryFiles(int descriptor, short type, bool wait) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    int result = 0;
    do {
        result = ::fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool HoldTemporaryFiles(int directory, OwnedDescriptor& held, const NativeDescriptorCalls& calls, short type,
                        bool wait) {
    held.Reset();
    OwnedDescriptor file(OpenLockFileIn(directory, calls));
    if (!file.IsOpen() || !LockTemporaryFiles(file.Get(), type, wait)) return false;
    held = std::move(file);
    return true;
}

} // namespace

bool TryOpenLockFileIn(int directory, const PlatformConstants& /*constants*/, std::unique_ptr<FileLock>& lock,
                       const NativeDescriptorCalls& calls) {
    lock.reset();
    const int opened = OpenLockFileIn(directory, calls);
    if (opened < 0) return false;
    auto held = std::make_unique<FileLock>(OwnedDescriptor(opened));
    try {
        if (!held->TryAcquire()) return false;
    } catch (const IoError& error) {
        // Only another holder is an ordinary answer; any other failure of
        // the lock call is one too, but worth a line.
        WriteLogLine("storage", fmt::format("The storage root's lock file cannot be locked: {}", error.what()));
        return false;
    }
    lock = std::move(held);
    return true;
}

bool HoldTemporaryFilesForWrite(int directory, OwnedDescriptor& held, const NativeDescriptorCalls& calls) {
    return HoldTemporaryFiles(directory, held, calls, F_RDLCK, true);
}

bool TryHoldTemporaryFilesForSweep(int directory, OwnedDescriptor& held, const NativeDescriptorCalls& calls) {
    return HoldTemporaryFiles(directory, held, calls, F_WRLCK, false);
}

bool HoldRootTemporaryFilesForWrite(const StorageRoot& root, OwnedDescriptor& held) {
    if (root.DescriptorMode()) return HoldTemporaryFilesForWrite(root.ParentDescriptor(), held, root.Calls());
    // Path mode keeps no descriptor of the parent; the lock file is the
    // same one beside the root.
    const std::string& full = root.FullPath();
    const std::size_t slash = full.rfind('/');
    if (slash == std::string::npos) return false;
    const OwnedDescriptor parent = OpenPathHandle(slash == 0 ? std::string("/") : full.substr(0, slash), true);
    return parent.IsOpen() && HoldTemporaryFilesForWrite(parent.Get(), held, root.Calls());
}

bool TryOpenRootLockFile(const StorageRoot& root, std::unique_ptr<FileLock>& lock) {
    lock.reset();
    if (root.ParentDescriptor() < 0) return false;
    return TryOpenLockFileIn(root.ParentDescriptor(), root.Constants(), lock, root.Calls());
}

} // namespace Veltor::Yarv2
