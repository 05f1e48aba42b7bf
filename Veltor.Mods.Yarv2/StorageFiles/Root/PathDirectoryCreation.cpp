#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathDirectoryCreation.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/OpenFlags.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace Veltor::Yarv2 {

StorageOutcome PathEnsureDirectory(const StorageRoot& root, const std::string& relativePath,
                                   const CancellationSource* token, bool& created) {
    const NativeDescriptorCalls& calls = root.Calls();
    const std::vector<std::string> components = SplitComponents(relativePath);
    std::vector<std::string> parents = components;
    const std::string leaf = parents.back();
    parents.pop_back();
    const std::string fullPath = JoinPath(root.FullPath(), components);
    const std::string parentPath = JoinPath(root.FullPath(), parents);

    if (!AncestorsExistWithoutLinks(parentPath)) return StorageRoot::GenericFailure();
    const OwnedDescriptor parent = OpenPathHandle(parentPath, true);
    FileIdentity parentIdentity;
    if (!parent.IsOpen() || !HandleIdentityPosix(parent.Get(), parentIdentity) || !parentIdentity.IsDirectory)
        return StorageRoot::GenericFailure();
    const auto parentHolds = [&] { return PathIdentityMatches(parentPath, true, parentIdentity); };

    // The leaf's own status, a link not followed: a link or a file under the
    // name is refused and nothing is made.
    struct stat leafNative {};
    if (calls.StatusAtNoFollow(AT_FDCWD, fullPath.c_str(), leafNative) == 0) {
        if (!S_ISDIR(leafNative.st_mode)) return StorageRoot::GenericFailure();
        FileIdentity leafIdentity;
        if (!AncestorsExistWithoutLinks(fullPath) || !PathHandleIsKind(fullPath, true, leafIdentity))
            return StorageRoot::GenericFailure();
        StorageOutcome guard = CallPathGuard(root, fullPath, true, true, token);
        if (!guard.Succeeded()) return guard;
        if (parentHolds() && PathIdentityMatches(fullPath, true, leafIdentity)) return guard;
        return StorageRoot::GenericFailure();
    }
    if (errno != ENOENT) return StorageRoot::GenericFailure();

    CheckToken(token);
    if (calls.MakeDirectoryAt(parent.Get(), leaf.c_str(), NewDirectoryMode) != 0) return StorageRoot::GenericFailure();
    created = true;

    // From here on every check runs without looking at the token: a made
    // directory is always proved, synced and reported.
    std::optional<StorageOutcome> failure;
    FileIdentity leafIdentity;
    bool leafVerified = false;
    if (AncestorsExistWithoutLinks(fullPath)) {
        const OwnedDescriptor made = OpenPathHandle(fullPath, true);
        leafVerified = made.IsOpen() && HandleIdentityPosix(made.Get(), leafIdentity) && leafIdentity.IsDirectory;
        // The umask may have narrowed the mode mkdirat was given.
        if (leafVerified && calls.ChangeMode(made.Get(), NewDirectoryMode) != 0)
            KeepFirstFailure(failure, StorageRoot::GenericFailure());
    }
    if (!leafVerified) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    const auto leafHolds = [&] { return !leafVerified || PathIdentityMatches(fullPath, true, leafIdentity); };

    const bool parentMatched = parentHolds();
    if (!parentMatched) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    if (leafVerified && parentMatched) KeepFirstFailure(failure, CallPathGuard(root, fullPath, true, false, token));
    if (!parentHolds() || !leafHolds()) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    const StorageOutcome synced = SyncFileHandle(root, parent.Get());
    KeepFirstFailure(failure, synced);
    bool hooked = true;
    if (parentHolds()) {
        const StorageOutcome hook = CallDirectoryHook(root, parentPath, false, token);
        hooked = hook.Succeeded();
        KeepFirstFailure(failure, hook);
    } else {
        KeepFirstFailure(failure, StorageRoot::GenericFailure());
    }
    if (synced.Succeeded() && hooked) KeepFirstFailure(failure, RunCheckpoint(root, 7, false, token));
    if (!parentHolds() || !leafHolds()) KeepFirstFailure(failure, StorageRoot::GenericFailure());
    return failure ? *failure : StorageOutcome::Success();
}

} // namespace Veltor::Yarv2
