#include "Veltor.Mods.Yarv2/StorageFiles/Root/PathSteps.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace Veltor::Yarv2 {

int32_t PathVerifyFileContent(const StorageRoot& root, const std::string& path, const FileIdentity& expected,
                              std::span<const uint8_t> bytes) {
    OwnedDescriptor handle = OpenPathHandle(path, false);
    if (!handle.IsOpen()) return 2;
    FileIdentity identity;
    if (!HandleIdentityPosix(handle.Get(), identity) || identity.IsDirectory) return 2;
    if (identity.Device != expected.Device || identity.FileNumber != expected.FileNumber) return 2;
    // As in descriptor mode, a file with a second name is not the one that
    // was written: it could be changed through the other name.
    FileStatusRecord status;
    if (!root.Calls().Status(handle.Get(), status) || !IsRegularSingleLink(status)) return 2;
    if (identity.Size != static_cast<int64_t>(bytes.size())) return 1;
    DescriptorStream stream(std::move(handle), DescriptorAccess::Read, StorageStreamBuffer);
    return StreamEqualsBytes(stream, bytes) ? 0 : 1;
}

StorageOutcome SyncFileHandle(const StorageRoot& root, int handle) {
    // The root's own constants are zero in path mode; the handle was opened
    // with the running system's, which must still be there.
    PlatformConstants running;
    if (handle < 0 || !GetCurrentPlatformConstants(running) || root.Calls().Sync(handle) != 0)
        return StorageRoot::GenericFailure();
    return StorageOutcome::Success();
}

bool PathIsAbsentOrSingleRegularFile(const StorageRoot& root, const std::string& path) {
    struct stat native {};
    if (root.Calls().StatusAtNoFollow(AT_FDCWD, path.c_str(), native) != 0) return errno == ENOENT;
    return S_ISREG(native.st_mode) && native.st_nlink == 1;
}

} // namespace Veltor::Yarv2
