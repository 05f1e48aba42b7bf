/*
 * Makes one directory below the root, or proves one that is already there. EnsureDirectoryLocked
 * turns a record into a relative path and picks the descriptor or the path-based variant. The
 * descriptor variant opens the parent, then tries the leaf: an existing directory goes through the
 * guard and is proved again, a missing one is created, proved and synced. Before the creation a
 * failure returns at once; after it the first failure is kept while the later steps run.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DirectoryCreation.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/OpenFlags.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathDirectoryCreation.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"

#include <cerrno>
#include <optional>

namespace Veltor::Yarv2 {

StorageOutcome StorageRoot::EnsureDirectoryLocked(const OperationRecord& record, const CancellationSource* token,
                                                  bool parentOnly) {
    // With parentOnly the record may also be of a kind whose parent directory is wanted, and the
    // last component is then cut off below.
    const bool accepted = IsDirectoryKind(record.Kind()) || (parentOnly && IsParentDirectoryKind(record.Kind()));
    if (!accepted) return GenericFailure();
    std::string relative = mapper_->RelativePath(record);
    // The whole path is checked, the file's own name too: "a/" names no
    // file, though the part before its slash is a plain directory.
    if (!IsPlainRelativePath(relative)) return GenericFailure();
    if (parentOnly) {
        // "a/b/c.dat" has its last slash at 3 and becomes "a/b". A path without a slash fails: its
        // parent is the root itself, which is not created here.
        const std::size_t slash = relative.rfind('/');
        if (slash == std::string::npos || slash == 0) return GenericFailure();
        relative.resize(slash);
    }
    if (!IsPlainRelativePath(relative)) return GenericFailure();
    CheckToken(token);
    bool created = false;
    if (!descriptorMode_) return PathEnsureDirectory(*this, relative, token, created);
    return DescriptorEnsureDirectory(*this, relative, token, created);
}

StorageOutcome DescriptorEnsureDirectory(const StorageRoot& root, const std::string& relativePath,
                                         const CancellationSource* token, bool& created) {
    const NativeDescriptorCalls& calls = root.Calls();
    std::vector<std::string> parents = SplitComponents(relativePath);
    const std::string leaf = parents.back();
    parents.pop_back();

    int parentDescriptor = -1;
    FileStatusRecord parentStatus;
    if (!OpenParentByComponents(root, parents, parentDescriptor, parentStatus)) return StorageRoot::GenericFailure();
    // Takes ownership right after the walk handed the descriptor out, so the returns below need no
    // close of their own.
    OwnedDescriptor parent(parentDescriptor);
    const std::string fullPath = JoinPath(root.FullPath(), SplitComponents(relativePath));
    const std::string parentFullPath = JoinPath(root.FullPath(), parents);

    // Opening first tells an existing directory from a missing one. Its errno is read further
    // down, so no call that could change errno may come in between.
    OwnedDescriptor existing(calls.OpenAt(parent.Get(), leaf.c_str(), root.Constants().DirectoryOpenFlags()));
    if (existing.IsOpen()) {
        FileStatusRecord leafStatus;
        if (!calls.Status(existing.Get(), leafStatus) || !leafStatus.IsDirectory())
            return StorageRoot::GenericFailure();
        StorageOutcome guard = CallPathGuard(root, fullPath, true, true, token);
        if (!guard.Succeeded()) return guard;
        // The guard ran after the leaf was opened, so the parents and the leaf's identity are
        // proved once more before its success is passed on.
        if (VerifyComponentChain(root, parents, parentStatus) &&
            NameBindsToDirectory(root, parent.Get(), leaf, leafStatus))
            return guard;
        return StorageRoot::GenericFailure();
    }
    if (errno != ENOENT) return StorageRoot::GenericFailure();

    CheckToken(token);
    // If something takes the name between the open above and this call, mkdirat fails with EEXIST
    // and the call answers failure; the newcomer is not adopted.
    if (calls.MakeDirectoryAt(parent.Get(), leaf.c_str(), NewDirectoryMode) != 0) return StorageRoot::GenericFailure();
    // Set before the checks, so the caller learns of the new directory even when one of them
    // fails. It is not set to false here, so the caller must initialise it.
    created = true;

    // From here on every check runs without looking at the token: a made
    // directory is always proved, synced and reported.
    std::optional<StorageOutcome> failure;
    // Means that leafStatus holds a proved identity to compare with later. A failed mode change
    // records a failure but leaves this true, because the identity can still be proved.
    bool leafVerified = true;
    FileStatusRecord leafStatus;
    OwnedDescriptor made(calls.OpenAt(parent.Get(), leaf.c_str(), root.Constants().DirectoryOpenFlags()));
    if (made.IsOpen()) {
        // The umask may have narrowed the mode mkdirat was given.
        if (calls.ChangeMode(made.Get(), NewDirectoryMode) != 0)
            KeepFirstFailure(failure, StorageRoot::GenericFailure());
        if (!calls.Status(made.Get(), leafStatus) || !leafStatus.IsDirectory() ||
            !NameBindsToDirectory(root, parent.Get(), leaf, leafStatus)) {
            KeepFirstFailure(failure, StorageRoot::GenericFailure());
            leafVerified = false;
        }
    } else {
        KeepFirstFailure(failure, StorageRoot::GenericFailure());
        leafVerified = false;
    }
    const auto chainHolds = [&] { return VerifyComponentChain(root, parents, parentStatus); };
    // Answers true for an unverified leaf: that failure is already recorded, and there is no
    // reliable status to compare with.
    const auto leafBinds = [&] { return !leafVerified || NameBindsToDirectory(root, parent.Get(), leaf, leafStatus); };

    const bool chain = chainHolds();
    if (!chain) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    // The guard is asked only about a path whose parents and leaf were just proved; both are
    // checked again after it.
    if (leafVerified && chain) KeepFirstFailure(failure, CallPathGuard(root, fullPath, true, false, token));
    if (!chainHolds() || !leafBinds()) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    // The new entry lives in the parent, so it is the parent that is synced, even after an earlier
    // failure.
    const StorageOutcome synced = SyncDirectoryDescriptor(root, parent.Get());
    KeepFirstFailure(failure, synced);
    bool hooked = true;
    if (chainHolds()) {
        const StorageOutcome hook = CallDirectoryHook(root, parentFullPath, false, token);
        hooked = hook.Succeeded();
        KeepFirstFailure(failure, hook);
    } else {
        KeepFirstFailure(failure, StorageRoot::GenericFailure());
    }
    // Earlier proof failures do not hold this checkpoint back, only a failed sync or a hook that
    // ran and failed.
    if (synced.Succeeded() && hooked) KeepFirstFailure(failure, RunCheckpoint(root, 7, false, token));
    if (!chainHolds() || !leafBinds()) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    return failure ? *failure : StorageOutcome::Success();
}

} // namespace Veltor::Yarv2
