#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"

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

} // namespace

bool TryOpenLockFileIn(int directory, const PlatformConstants& /*constants*/, std::unique_ptr<FileLock>& lock,
                       const NativeDescriptorCalls& calls) {
    lock.reset();
    if (directory < 0) return false;
    const std::string name(RootLockFile::Name);
    if (IsLinkAt(directory, name, calls)) return false;
    int opened = calls.OpenAt(directory, name.c_str(), LockExistingFlags);
    if (opened < 0) {
        if (errno != ENOENT) return false;
        opened = calls.OpenAtWithMode(directory, name.c_str(), LockCreateFlags, LockFileMode);
        if (opened < 0) return false;
        if (calls.ChangeMode(opened, LockFileMode) != 0 || calls.Sync(directory) != 0) {
            calls.Close(opened);
            return false;
        }
    }
    FileStatusRecord status;
    if (!calls.Status(opened, status) || !IsRegularSingleLink(status)) {
        calls.Close(opened);
        return false;
    }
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

bool TryOpenRootLockFile(const StorageRoot& root, std::unique_ptr<FileLock>& lock) {
    lock.reset();
    if (root.ParentDescriptor() < 0) return false;
    return TryOpenLockFileIn(root.ParentDescriptor(), root.Constants(), lock, root.Calls());
}

} // namespace Veltor::Yarv2
