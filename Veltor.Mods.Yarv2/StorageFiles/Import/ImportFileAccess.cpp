#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportFileAccess.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

namespace {

[[noreturn]] void ThrowImportIo(const std::string& what, const std::string& path, int error) {
    if (error == ENOENT) throw FileNotFoundError(fmt::format("Could not find '{}'.", path), path);
    throw IoError(fmt::format("Could not {} '{}': {}", what, path, std::strerror(error)), error);
}

} // namespace

PathKind KindAtPath(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::lstat(path.c_str(), &status) != 0) return PathKind::None;
    if (S_ISREG(status.st_mode)) return PathKind::File;
    if (S_ISDIR(status.st_mode)) return PathKind::Directory;
    if (S_ISLNK(status.st_mode)) return PathKind::Link;
    return PathKind::Other;
}

OwnedDescriptor OpenUserFile(const std::string& path) {
    OwnedDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) ThrowImportIo("open", path, errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) ThrowImportIo("read the status of", path, errno);
    if (!S_ISREG(status.st_mode))
        throw IoError(fmt::format("Could not open '{}': it is not a regular file.", path), EINVAL);
    return file;
}

OwnedDescriptor OpenUserFileBelow(int folder, std::string_view relativePath, const std::string& shownPath) {
    OwnedDescriptor current;
    int at = folder;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relativePath.find('/', start);
        const std::string name(relativePath.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (name.empty() || name == "." || name == "..")
            throw IoError(fmt::format("Could not open '{}': the path leaves its folder.", shownPath), EINVAL);
        if (slash == std::string_view::npos) {
            OwnedDescriptor file(::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!file.IsOpen()) ThrowImportIo("open", shownPath, errno);
            struct stat status {};
            if (::fstat(file.Get(), &status) != 0) ThrowImportIo("read the status of", shownPath, errno);
            if (!S_ISREG(status.st_mode))
                throw IoError(fmt::format("Could not open '{}': it is not a regular file.", shownPath), EINVAL);
            return file;
        }
        OwnedDescriptor next(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen()) ThrowImportIo("open", shownPath, errno);
        current = std::move(next);
        at = current.Get();
        start = slash + 1;
    }
}

std::unique_ptr<Stream> OpenUserFileStream(const std::string& path) {
    return std::make_unique<DescriptorStream>(OpenUserFile(path), DescriptorAccess::Read, 65536);
}

OwnedDescriptor CreateNewFile(const std::string& path) {
    OwnedDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) ThrowImportIo("create", path, errno);
    return file;
}

void EnsureDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return;
    const int error = errno;
    if (error == EEXIST && KindAtPath(path) == PathKind::Directory) return;
    ThrowImportIo("create the folder", path, error);
}

void EnsureDirectories(const std::string& path) {
    if (path.empty()) return;
    if (KindAtPath(path) == PathKind::Directory) return;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) EnsureDirectories(path.substr(0, slash));
    EnsureDirectory(path);
}

void WriteAll(int descriptor, const uint8_t* bytes, std::size_t count, const std::string& path) {
    while (count > 0) {
        const ssize_t wrote = ::write(descriptor, bytes, count);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            ThrowImportIo("write", path, errno);
        }
        bytes += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
}

int64_t RegularFileLength(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) ThrowImportIo("read the status of", path, errno);
    if (!S_ISREG(status.st_mode)) throw IoError(fmt::format("'{}' is not a regular file.", path), EINVAL);
    return static_cast<int64_t>(status.st_size);
}

void SyncFile(int descriptor, const std::string& path) {
    if (::fsync(descriptor) != 0) ThrowImportIo("flush", path, errno);
}

namespace {

OwnedDescriptor OpenFolderAt(int parent, const std::string& name, const std::string& shownPath) {
    OwnedDescriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) ThrowImportIo("open the folder", shownPath, errno);
    return folder;
}

void SyncTreeAt(const OwnedDescriptor& folder, const std::string& shownPath) {
    std::vector<std::string> folders;
    {
        const int copy = ::dup(folder.Get());
        if (copy < 0) ThrowImportIo("list", shownPath, errno);
        DIR* listing = ::fdopendir(copy);
        if (listing == nullptr) {
            const int error = errno;
            ::close(copy);
            ThrowImportIo("list", shownPath, error);
        }
        errno = 0;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat status {};
            if (::fstatat(folder.Get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode))
                folders.emplace_back(name);
        }
        const int error = errno;
        ::closedir(listing);
        if (error != 0) ThrowImportIo("list", shownPath, error);
    }
    for (const std::string& name : folders) {
        const std::string shown = shownPath + "/" + name;
        SyncTreeAt(OpenFolderAt(folder.Get(), name, shown), shown);
    }
    SyncFile(folder.Get(), shownPath);
}

} // namespace

void SyncDirectory(const std::string& path) {
    const OwnedDescriptor folder = OpenFolderAt(AT_FDCWD, path, path);
    SyncFile(folder.Get(), path);
}

void SyncDirectoryTree(const std::string& path) { SyncTreeAt(OpenFolderAt(AT_FDCWD, path, path), path); }

} // namespace Veltor::Yarv2
