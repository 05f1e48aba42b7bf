/*
 * Checks a write request, then replaces the target through descriptors or hands the work to the
 * path-based variant. In the descriptor write the rename is the turning point: before it the first
 * failure returns at once and WriteCleanup removes the temporary file, after it failures are
 * collected while the remaining steps go on. The directory chain and the file are proved again
 * around guards and checkpoints, against the status record taken once the bytes were synced.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/AtomicWrite.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/OpenFlags.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathAtomicWrite.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"

#include "Veltor.Game/Support/Crypto/RandomBytes.h"

#include <fmt/format.h>

#include <cerrno>
#include <exception>
#include <optional>

namespace Veltor::Yarv2 {

namespace {

// Removes the temporary file unless the rename took it, and closes the
// descriptors, on every way out of the write.
class WriteCleanup {
public:
    explicit WriteCleanup(const NativeDescriptorCalls& calls) : calls_(calls) {}
    WriteCleanup(const WriteCleanup&) = delete;
    WriteCleanup& operator=(const WriteCleanup&) = delete;
    ~WriteCleanup() {
        // The unlink comes first because it names the file relative to the parent descriptor,
        // which is closed below.
        if (created && parent >= 0) calls_.UnlinkAt(parent, temporaryName.c_str(), 0);
        calls_.Close(temporary);
        calls_.Close(parent);
    }

    int parent = -1;
    int temporary = -1;
    bool created = false;
    std::string temporaryName;

private:
    const NativeDescriptorCalls& calls_;
};

} // namespace

std::string NewTemporaryName() {
    std::string digits;
    digits.reserve(32);
    // Two digits per byte with the leading zero kept, so 5 becomes "05" and 16 bytes give exactly
    // the 32 digits reserved.
    for (uint8_t byte : RandomBytes(16)) digits += fmt::format("{:02x}", byte);
    return fmt::format("{}{}{}", StorageRoot::TemporaryPrefix, digits, StorageRoot::TemporarySuffix);
}

WriteOutcome StorageRoot::WriteFileLocked(const OperationRecord& record, std::span<const uint8_t> data,
                                          const CancellationSource* token) {
    if (!IsWritableFileKind(record.Kind())) return GenericWriteFailure();
    const std::string relative = mapper_->RelativePath(record);
    if (!IsPlainRelativePath(relative)) return GenericWriteFailure();
    // The result of CheckToken is not read, so a cancellation can leave only as an exception; at
    // this point no temporary file exists yet.
    CheckToken(token);
    if (!descriptorMode_) return PathAtomicWrite(*this, relative, data, token);
    return DescriptorAtomicWrite(*this, relative, data, token);
}

WriteOutcome DescriptorAtomicWrite(const StorageRoot& root, const std::string& relativePath,
                                   std::span<const uint8_t> data, const CancellationSource* token) {
    const NativeDescriptorCalls& calls = root.Calls();
    std::vector<std::string> parents = SplitComponents(relativePath);
    // Copied before pop_back destroys it. "a/b/c.dat" leaves the parents "a" and "b" and the leaf
    // "c.dat"; a split yields at least one piece, so back() is valid.
    const std::string leaf = parents.back();
    parents.pop_back();

    // Held until the temporary file is gone or renamed, so that no sweep
    // at another open removes it meanwhile.
    OwnedDescriptor writing;
    if (!HoldRootTemporaryFilesForWrite(root, writing)) return StorageRoot::GenericWriteFailure();
    // Declared after the writing descriptor and so destroyed before it: the temporary file is
    // unlinked while that hold still stands. Swapping the two declarations would reverse this.
    WriteCleanup held(calls);
    FileStatusRecord parentStatus;
    if (!OpenParentByComponents(root, parents, held.parent, parentStatus)) return StorageRoot::GenericWriteFailure();
    if (!IsAbsentOrSingleRegularFile(root, held.parent, leaf)) return StorageRoot::GenericWriteFailure();
    const std::string parentFullPath = JoinPath(root.FullPath(), parents);

    // Only a taken name (EEXIST) leads to another try, with a new random name; any other error
    // ends the write. After eight taken names the descriptor is still negative and the check below
    // the loop fails.
    for (int32_t attempt = 0; attempt < TemporaryNameAttempts && held.temporary < 0; ++attempt) {
        held.temporaryName = NewTemporaryName();
        held.temporary =
            calls.OpenAtWithMode(held.parent, held.temporaryName.c_str(), OpenFlagsCreateExclusiveWrite, NewFileMode);
        if (held.temporary < 0 && errno != EEXIST) return StorageRoot::GenericWriteFailure();
    }
    if (held.temporary < 0) return StorageRoot::GenericWriteFailure();
    // Set only once the exclusive create has succeeded, so the cleanup cannot unlink a file that
    // someone else made under a name tried here.
    held.created = true;
    // The umask may have narrowed the mode the file was created with.
    if (calls.ChangeMode(held.temporary, NewFileMode) != 0) return StorageRoot::GenericWriteFailure();

    // The stream is given a descriptor of its own, so held.temporary stays usable for the sync and
    // status calls and is still closed by WriteCleanup.
    const int copy = calls.Duplicate(held.temporary);
    if (copy < 0) return StorageRoot::GenericWriteFailure();
    FileStatusRecord written;
    {
        DescriptorStream stream(OwnedDescriptor(copy), DescriptorAccess::Write);
        RunCheckpoint(root, 0, true, token);
        try {
            stream.Write(data);
        } catch (const IoError&) {
            return StorageRoot::GenericWriteFailure();
        }
        if (calls.Sync(held.temporary) != 0) return StorageRoot::GenericWriteFailure();
        // Taken after the write and the sync, so it describes the finished file. A rename keeps
        // the file's identity, which lets the same record prove the target after the rename too.
        if (!calls.Status(held.temporary, written) || !written.IsRegularFile())
            return StorageRoot::GenericWriteFailure();
        RunCheckpoint(root, 1, true, token);
        if (!FileContentMatches(root, held.parent, held.temporaryName, written, data))
            return StorageRoot::GenericWriteFailure();
    }

    // Run again after the guard and after each checkpoint up to the rename, because a proof made
    // before such a call says nothing about the state after it. It captures by reference and reads
    // the current held values.
    const auto stillInPlace = [&] {
        return VerifyComponentChain(root, parents, parentStatus) &&
               FileContentMatches(root, held.parent, held.temporaryName, written, data);
    };
    CheckToken(token);
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    StorageOutcome guard = CallPathGuard(root, JoinPath(parentFullPath, {held.temporaryName}), false, true, token);
    if (!guard.Succeeded()) return WriteOutcome{guard, false};
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    RunCheckpoint(root, 2, true, token);
    if (!stillInPlace()) return StorageRoot::GenericWriteFailure();
    RunCheckpoint(root, 3, true, token);
    // The target was last looked at before the temporary file existed, so it is checked again
    // directly before the rename, which would replace whatever regular file or link has the name
    // by then.
    if (!stillInPlace() || !IsAbsentOrSingleRegularFile(root, held.parent, leaf))
        return StorageRoot::GenericWriteFailure();

    if (calls.RenameAt(held.parent, held.temporaryName.c_str(), held.parent, leaf.c_str()) != 0)
        return StorageRoot::GenericWriteFailure();
    // The temporary name no longer exists after the rename; clearing the flag keeps the destructor
    // from unlinking it.
    held.created = false;

    // The new bytes stand under the target name now: every check still runs
    // and the first failure is reported, marked committed so that no caller
    // takes back a write that happened.
    std::optional<StorageOutcome> failure;
    // Records each mismatch, but answers false only for a broken chain or a content result of 2.
    // With another nonzero result the failure is kept and the guard on the target still runs.
    const auto checkTarget = [&] {
        const bool chain = VerifyComponentChain(root, parents, parentStatus);
        if (!chain) KeepFirstFailure(failure, StorageRoot::GenericFailure());
        const int32_t content = VerifyFileContent(root, held.parent, leaf, written, data);
        if (content != 0) KeepFirstFailure(failure, StorageRoot::GenericFailure());
        return chain && content != 2;
    };
    KeepFirstFailure(failure, RunCheckpoint(root, 4, false, token));
    if (checkTarget()) {
        const StorageOutcome final =
            CallPathGuard(root, JoinPath(root.FullPath(), SplitComponents(relativePath)), false, false, token);
        KeepFirstFailure(failure, final);
        if (final.Succeeded()) KeepFirstFailure(failure, RunCheckpoint(root, 5, false, token));
    }
    checkTarget();
    KeepFirstFailure(failure, RunCheckpoint(root, 6, false, token));
    checkTarget();
    // Done even when a failure is already recorded, since the rename has happened and its
    // directory entry still has to reach the disk.
    const StorageOutcome synced = SyncDirectoryDescriptor(root, held.parent);
    KeepFirstFailure(failure, synced);
    // Turns false only when the hook ran and failed. With a broken chain the hook is skipped and a
    // failure recorded, and the flag stays true.
    bool hooked = true;
    if (VerifyComponentChain(root, parents, parentStatus)) {
        const StorageOutcome hook = CallDirectoryHook(root, parentFullPath, false, token);
        hooked = hook.Succeeded();
        KeepFirstFailure(failure, hook);
    } else {
        KeepFirstFailure(failure, StorageRoot::GenericFailure());
    }
    checkTarget();
    if (synced.Succeeded() && hooked) KeepFirstFailure(failure, RunCheckpoint(root, 7, false, token));
    checkTarget();
    // The flag is true even with a failure: if only the directory sync failed, the caller gets
    // that failure together with the fact that the target was replaced.
    return WriteOutcome{failure ? *failure : StorageOutcome::Success(), true};
}

} // namespace Veltor::Yarv2
