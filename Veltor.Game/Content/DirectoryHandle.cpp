/*
 * Works below an open directory by descriptor: each name is resolved relative to its parent's
 * descriptor, while path_ is not used to open or remove entries. OpenChain walks down one
 * component at a time and yields a handle owning its own descriptor. Remove asks Kind what an
 * entry is and, for a folder, recurses through OpenChain and RemoveContents.
 */
#include "Veltor.Game/Content/DirectoryHandle.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor {

namespace {

constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

void DirectoryHandle::ThrowSystem(const std::string& what, const std::string& name, int error) const {
    std::string message = fmt::format("Could not {} '{}': {}", what, (path_ / name).string(), std::strerror(error));
    if (IsDefinedIoFailureCode(error)) throw CodedIoError(message, error);
    throw IoError(message, error);
}

DirectoryHandle DirectoryHandle::Open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), DirectoryFlags);
    if (fd < 0) {
        // errno is saved first because the following calls may overwrite it. The handle holding -1
        // just lends ThrowSystem its path, and its destructor closes nothing.
        int error = errno;
        DirectoryHandle none(-1, path);
        none.ThrowSystem("open the folder", "", error);
    }
    return DirectoryHandle(fd, path);
}

// The source is left with -1, so the descriptor has one owner and is closed once.
DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

DirectoryHandle::~DirectoryHandle() {
    if (fd_ >= 0) ::close(fd_);
}

DirectoryHandle DirectoryHandle::OpenChain(std::span<const std::string> components, bool create) const {
    // Starting from a duplicate lets each step replace and close `current` while this handle keeps
    // its descriptor. With no components, the duplicate itself is returned.
    DirectoryHandle current(::dup(fd_), path_);
    if (current.fd_ < 0) ThrowSystem("open the folder", "", errno);
    for (const std::string& component : components) {
        int fd = ::openat(current.fd_, component.c_str(), DirectoryFlags | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT && create) {
            // EEXIST means the folder appeared between the two calls; the openat below then
            // decides whether it can be entered.
            if (::mkdirat(current.fd_, component.c_str(), 0777) != 0 && errno != EEXIST)
                current.ThrowSystem("create the folder", component, errno);
            fd = ::openat(current.fd_, component.c_str(), DirectoryFlags | O_NOFOLLOW);
        }
        if (fd < 0) {
            int error = errno;
            // O_NOFOLLOW on a link gives ELOOP (or ENOTDIR with O_DIRECTORY).
            if (error == ELOOP || error == ENOTDIR)
                throw IoError(fmt::format("'{}' is a link or no folder; it is not followed.",
                                          (current.path_ / component).string()),
                              error);
            current.ThrowSystem("open the folder", component, error);
        }
        // The assignment closes the parent's descriptor, so walking a/b/c never holds more than
        // two besides this handle's own.
        current = DirectoryHandle(fd, current.path_ / component);
    }
    return current;
}

DirectoryHandle::EntryKind DirectoryHandle::Kind(const std::string& name) const {
    struct stat info {};
    // Without AT_SYMLINK_NOFOLLOW a link to a folder would report as Directory, and Remove would
    // try to descend instead of unlinking the link.
    if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return EntryKind::Missing;
        ThrowSystem("examine", name, errno);
    }
    if (S_ISLNK(info.st_mode)) return EntryKind::Link;
    if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
    if (S_ISREG(info.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

void DirectoryHandle::ReplaceFile(const std::string& name, std::span<const uint8_t> bytes) const {
    WriteFileAtomicallyAt(fd_, name, bytes, path_ / name);
}

void DirectoryHandle::Remove(const std::string& name) const {
    switch (Kind(name)) {
    case EntryKind::Missing: return;
    case EntryKind::Directory: {
        DirectoryHandle child = OpenChain(std::span<const std::string>(&name, 1), false);
        child.RemoveContents();
        // ENOENT counts as success here, since an entry that has already vanished is the wanted
        // result.
        if (::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            ThrowSystem("remove the folder", name, errno);
        return;
    }
    default:
        if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) ThrowSystem("remove", name, errno);
        return;
    }
}

void DirectoryHandle::RemoveContents() const {
    // closedir also closes the descriptor given to fdopendir, so the listing takes a duplicate and
    // fd_ stays open for the removals.
    int listFd = ::dup(fd_);
    if (listFd < 0) ThrowSystem("list", "", errno);
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listFd), &::closedir);
    if (!listing) {
        int error = errno;
        ::close(listFd);
        ThrowSystem("list", "", error);
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(listing.get())) {
        std::string child = entry->d_name;
        if (child != "." && child != "..") names.push_back(std::move(child));
    }
    // Released before going deeper, so deep trees hold few descriptors.
    listing.reset();
    for (const std::string& child : names) Remove(child);
}

} // namespace Veltor
