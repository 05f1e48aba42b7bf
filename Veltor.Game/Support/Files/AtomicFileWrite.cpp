#include "Veltor.Game/Support/Files/AtomicFileWrite.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor {

namespace {

[[noreturn]] void ThrowIo(const char* what, const std::filesystem::path& path, int error) {
    throw IoError(fmt::format("Could not {} '{}': {}", what, path.string(), std::strerror(error)), error);
}

// The file a link chain ends at (which need not exist yet); the path itself
// when it is no link.
std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    // A bounded walk: a loop of links ends as the system's own limit would.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
        std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) ThrowIo("follow the link", target, error.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    ThrowIo("follow the link", path, ELOOP);
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile(int folderFd, std::string name, int fd) : folderFd_(folderFd), name_(std::move(name)), fd_(fd) {}
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlinkat(folderFd_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const noexcept { return fd_; }
    const std::string& Name() const noexcept { return name_; }
    // Closing reports the last write errors of some file systems.
    int Close() noexcept {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void MarkRenamed() noexcept { renamed_ = true; }

private:
    int folderFd_;
    std::string name_;
    int fd_;
    bool renamed_ = false;
};

TemporaryFile CreateTemporaryNextTo(int folderFd, const std::string& name, const std::filesystem::path& shown,
                                    mode_t mode) {
    static std::atomic<uint32_t> counter{0};
    // A dot first keeps the file out of listings; the process id and the
    // counter keep writers of the same file apart.
    for (int attempt = 0;; ++attempt) {
        std::string temporary =
            fmt::format(".{}.{}-{}.tmp", name, ::getpid(), counter.fetch_add(1, std::memory_order_relaxed));
        int fd;
        do {
            fd = ::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) return TemporaryFile(folderFd, std::move(temporary), fd);
        if (errno != EEXIST || attempt >= 100) ThrowIo("create a temporary file for", shown, errno);
    }
}

void WriteAll(const TemporaryFile& file, std::span<const uint8_t> bytes, const std::filesystem::path& target) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(file.Descriptor(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIo("write", target, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

void WriteAtomicallyAt(int folderFd, const std::string& name, std::span<const uint8_t> bytes,
                       const std::filesystem::path& shownPath, std::optional<uint32_t> fixedMode);

void WriteAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     std::optional<uint32_t> fixedMode) {
    if (path.empty()) throw ArgumentError("The path of a file to write must not be empty.", "path");
    std::filesystem::path target = ResolveLinks(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) ThrowIo("create a temporary file for", target, errno);
    try {
        WriteAtomicallyAt(folderFd, target.filename().string(), bytes, target, fixedMode);
    } catch (...) {
        ::close(folderFd);
        throw;
    }
    ::close(folderFd);
}

void WriteAtomicallyAt(int folderFd, const std::string& name, std::span<const uint8_t> bytes,
                       const std::filesystem::path& shownPath, std::optional<uint32_t> fixedMode) {
    struct stat existing {};
    bool exists = ::fstatat(folderFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) ThrowIo("write", shownPath, EISDIR);
    // A link in the way is replaced, so its permissions are no model.
    bool keepMode = exists && !S_ISLNK(existing.st_mode);

    TemporaryFile file =
        CreateTemporaryNextTo(folderFd, name, shownPath, fixedMode ? static_cast<mode_t>(*fixedMode & 07777) : 0644);
    // The umask may only have taken bits away; a fixed mode is set exactly
    // before any byte is written.
    if (fixedMode && ::fchmod(file.Descriptor(), static_cast<mode_t>(*fixedMode & 07777)) != 0)
        ThrowIo("set the permissions of", shownPath, errno);
    WriteAll(file, bytes, shownPath);
    if (!fixedMode && keepMode && ::fchmod(file.Descriptor(), existing.st_mode & 07777) != 0)
        ThrowIo("keep the permissions of", shownPath, errno);
    if (::fsync(file.Descriptor()) != 0) ThrowIo("flush", shownPath, errno);
    if (file.Close() != 0) ThrowIo("write", shownPath, errno);
    if (::renameat(folderFd, file.Name().c_str(), folderFd, name.c_str()) != 0) ThrowIo("replace", shownPath, errno);
    file.MarkRenamed();
    // The rename itself survives a power loss only once the folder is on
    // disk; the file is replaced either way.
    ::fsync(folderFd);
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    WriteAtomically(path, bytes, std::nullopt);
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, uint32_t mode) {
    WriteAtomically(path, bytes, mode);
}

void WriteFileAtomicallyAt(int folderFd, const std::string& name, std::span<const uint8_t> bytes,
                           const std::filesystem::path& shownPath) {
    WriteAtomicallyAt(folderFd, name, bytes, shownPath, std::nullopt);
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace Veltor
