#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/FileSystemPaths.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <ios>
#include <sys/stat.h>

namespace Veltor::Yarv2 {

namespace {

bool LinkStatus(const std::string& path, struct stat& native) { return ::lstat(path.c_str(), &native) == 0; }

} // namespace

bool TryResolveRootPath(std::string_view path, std::string& fullPath, std::string& canonicalPath) {
    fullPath.clear();
    canonicalPath.clear();
    std::string normal;
    if (!TryNormaliseAbsolutePath(path, normal)) return false;
    canonicalPath = CanonicalPlatformPath(normal);
    fullPath = std::move(normal);
    return true;
}

std::string CanonicalPlatformPath(std::string_view path) {
    return CanonicalPlatformPath(path, PathPrefixTable::Current());
}

std::string CanonicalPlatformPath(std::string_view path, const PathPrefixTable& table) {
    PathPrefixTable slashTable = table;
    slashTable.Separator = "/";
    return AddPlatformPathPrefix(path, slashTable);
}

OwnedDescriptor OpenPathHandle(std::string_view path, bool isDirectory) {
    PlatformConstants constants;
    if (path.empty() || path.find('\0') != std::string_view::npos || !GetCurrentPlatformConstants(constants)) return {};
    const std::string text(path);
    const int32_t flags = isDirectory ? constants.DirectoryOpenFlags() : constants.FileOpenFlags();
    return OwnedDescriptor(NativeDescriptorCalls::Posix().Open(text.c_str(), flags));
}

bool HandleIdentityPosix(int descriptor, FileIdentity& identity) {
    identity = FileIdentity();
    PlatformConstants constants;
    if (descriptor < 0 || !GetCurrentPlatformConstants(constants)) return false;
    FileStatusRecord status;
    if (!ReadFileStatus(descriptor, constants, status)) return false;
    if (!status.IsDirectory() && !status.IsRegularFile()) return false;
    identity = FileIdentity{static_cast<int64_t>(status.Device()), static_cast<int64_t>(status.Inode()),
                            status.IsDirectory(), status.Size()};
    return true;
}

bool PathHandleIsKind(std::string_view path, bool isDirectory, FileIdentity& identity) {
    identity = FileIdentity();
    const OwnedDescriptor handle = OpenPathHandle(path, isDirectory);
    if (!handle.IsOpen() || !HandleIdentityPosix(handle.Get(), identity)) return false;
    return identity.IsDirectory == isDirectory;
}

bool PathIdentityMatches(std::string_view path, bool isDirectory, const FileIdentity& expected) {
    FileIdentity found;
    return PathHandleIsKind(path, isDirectory, found) && found.Device == expected.Device &&
           found.FileNumber == expected.FileNumber && found.IsDirectory == expected.IsDirectory;
}

bool AncestorsExistWithoutLinks(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return false;
    std::string prefix;
    struct stat native {};
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            prefix += '/';
            prefix.append(path.substr(start, slash - start));
            if (!LinkStatus(prefix, native) || S_ISLNK(native.st_mode)) return false;
        }
        start = slash + 1;
    }
    // The root itself must exist too.
    return !prefix.empty() || LinkStatus("/", native);
}

bool IsFreeOfLinkAndDirectory(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return false;
    struct stat native {};
    if (!LinkStatus(std::string(path), native)) return true;
    return !S_ISLNK(native.st_mode) && !S_ISDIR(native.st_mode);
}

bool IsHandledFileError(const std::exception& error) noexcept {
    return IsFileSystemError(error) || dynamic_cast<const EndOfStreamError*>(&error) != nullptr ||
           dynamic_cast<const NotSupportedError*>(&error) != nullptr ||
           dynamic_cast<const std::ios_base::failure*>(&error) != nullptr;
}

} // namespace Veltor::Yarv2
