#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathAtomicWrite.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/OpenFlags.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/AtomicWrite.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"

#include "Veltor.Game/Support/Errors.h"

#include <cerrno>
#include <optional>

namespace Veltor::Yarv2 {

namespace {

// Removes the temporary file unless the rename took it, and closes the
// descriptors, on every way out of the write.
class PathWriteCleanup {
public:
    explicit PathWriteCleanup(const NativeDescriptorCalls& calls) : calls_(calls) {}
    PathWriteCleanup(const PathWriteCleanup&) = delete;
    PathWriteCleanup& operator=(const PathWriteCleanup&) = delete;
    ~PathWriteCleanup() {
        if (created && parent.IsOpen()) calls_.UnlinkAt(parent.Get(), temporaryName.c_str(), 0);
        calls_.Close(temporary);
    }

    OwnedDescriptor parent;
    int temporary = -1;
    bool created = false;
    std::string temporaryName;

private:
    const NativeDescriptorCalls& calls_;
};

} // namespace

WriteOutcome PathAtomicWrite(const StorageRoot& root, const std::string& relativePath, std::span<const uint8_t> data,
                             const CancellationSource* token) {
    const NativeDescriptorCalls& calls = root.Calls();
    const std::vector<std::string> components = SplitComponents(relativePath);
    std::vector<std::string> parents = components;
    const std::string leaf = parents.back();
    parents.pop_back();
    const std::string fullPath = JoinPath(root.FullPath(), components);
    const std::string parentPath = JoinPath(root.FullPath(), parents);

    // The target must be absent or a plain single-link file: a directory, a
    // link or a second name of another file is refused before anything is
    // made.
    const auto targetIsFree = [&] {
        return IsFreeOfLinkAndDirectory(fullPath) && PathIsAbsentOrSingleRegularFile(root, fullPath);
    };
    if (!AncestorsExistWithoutLinks(parentPath) || !targetIsFree()) return StorageRoot::GenericWriteFailure();
    // Held until the temporary file is gone or renamed, so that no sweep
    // at another open removes it meanwhile.
    OwnedDescriptor writing;
    if (!HoldRootTemporaryFilesForWrite(root, writing)) return StorageRoot::GenericWriteFailure();
    PathWriteCleanup held(calls);
    held.parent = OpenPathHandle(parentPath, true);
    FileIdentity parentIdentity;
    if (!held.parent.IsOpen() || !HandleIdentityPosix(held.parent.Get(), parentIdentity) || !parentIdentity.IsDirectory)
        return StorageRoot::GenericWriteFailure();

    for (int32_t attempt = 0; attempt < TemporaryNameAttempts && held.temporary < 0; ++attempt) {
        held.temporaryName = NewTemporaryName();
        held.temporary = calls.OpenAtWithMode(held.parent.Get(), held.temporaryName.c_str(),
                                              OpenFlagsCreateExclusiveReadWrite, NewFileMode);
        if (held.temporary < 0 && errno != EEXIST) return StorageRoot::GenericWriteFailure();
    }
    if (held.temporary < 0) return StorageRoot::GenericWriteFailure();
    held.created = true;
    // The umask may have narrowed the mode the file was created with.
    if (calls.ChangeMode(held.temporary, NewFileMode) != 0) return StorageRoot::GenericWriteFailure();
    const std::string temporaryPath = JoinPath(parentPath, {held.temporaryName});

    const int copy = calls.Duplicate(held.temporary);
    if (copy < 0) return StorageRoot::GenericWriteFailure();
    FileIdentity written;
    {
        DescriptorStream stream(OwnedDescriptor(copy), DescriptorAccess::ReadWrite);
        RunCheckpoint(root, 0, true, token);
        try {
            stream.Write(data);
        } catch (const IoError&) {
            return StorageRoot::GenericWriteFailure();
        }
        if (calls.Sync(held.temporary) != 0) return StorageRoot::GenericWriteFailure();
        if (!HandleIdentityPosix(held.temporary, written) || written.IsDirectory)
            return StorageRoot::GenericWriteFailure();
    }

    const auto stillInPlace = [&] {
        return PathIdentityMatches(parentPath, true, parentIdentity) &&
               PathVerifyFileContent(root, temporaryPath, written, data) == 0;
    };
    RunCheckpoint(root, 1, true, token);
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    CheckToken(token);
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    StorageOutcome guard = CallPathGuard(root, temporaryPath, false, true, token);
    if (!guard.Succeeded()) return WriteOutcome{guard, false};
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    RunCheckpoint(root, 2, true, token);
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    RunCheckpoint(root, 3, true, token);
    if (!stillInPlace() || !targetIsFree()) return StorageRoot::GenericWriteFailure();

    if (calls.RenameAt(held.parent.Get(), held.temporaryName.c_str(), held.parent.Get(), leaf.c_str()) != 0)
        return StorageRoot::GenericWriteFailure();
    held.created = false;

    // The new bytes stand under the target name now: every check still runs
    // and the first failure is reported, marked committed so that no caller
    // takes back a write that happened.
    std::optional<StorageOutcome> failure;
    const auto parentHolds = [&] { return PathIdentityMatches(parentPath, true, parentIdentity); };
    const auto checkTarget = [&] {
        const bool parent = parentHolds();
        if (!parent) KeepFirstFailure(failure, StorageRoot::GenericFailure());
        const int32_t content = PathVerifyFileContent(root, fullPath, written, data);
        if (content != 0) KeepFirstFailure(failure, StorageRoot::GenericFailure());
        return parent && content != 2;
    };
    KeepFirstFailure(failure, RunCheckpoint(root, 4, false, token));
    if (checkTarget()) {
        const StorageOutcome final = CallPathGuard(root, fullPath, false, false, token);
        KeepFirstFailure(failure, final);
        if (final.Succeeded()) KeepFirstFailure(failure, RunCheckpoint(root, 5, false, token));
    }
    checkTarget();
    KeepFirstFailure(failure, RunCheckpoint(root, 6, false, token));
    checkTarget();
    const StorageOutcome synced = SyncFileHandle(root, held.parent.Get());
    KeepFirstFailure(failure, synced);
    bool hooked = true;
    if (parentHolds()) {
        const StorageOutcome hook = CallDirectoryHook(root, parentPath, false, token);
        hooked = hook.Succeeded();
        KeepFirstFailure(failure, hook);
    } else {
        KeepFirstFailure(failure, StorageRoot::GenericFailure());
    }
    checkTarget();
    if (synced.Succeeded() && hooked) KeepFirstFailure(failure, RunCheckpoint(root, 7, false, token));
    checkTarget();
    return WriteOutcome{failure ? *failure : StorageOutcome::Success(), true};
}

} // namespace Veltor::Yarv2
