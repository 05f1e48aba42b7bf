/*
 * Thin wrappers that turn the descriptor interface into system calls, reached through one shared
 * stateless object. Failures come back as the system's own result with errno set, so callers must
 * read errno before making another call. Opens, syncs and mode changes are repeated while a signal
 * interrupts them; the other calls are made once.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

const NativeDescriptorCalls& NativeDescriptorCalls::Posix() {
    // Built on first use, which the language makes thread-safe, and shared by all callers
    // afterwards.
    static const PosixDescriptorCalls calls;
    return calls;
}

int PosixDescriptorCalls::Open(const char* path, int flags) const {
    int descriptor = -1;
    do {
        descriptor = ::open(path, flags, 0);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int PosixDescriptorCalls::OpenAt(int directory, const char* name, int flags) const {
    int descriptor = -1;
    do {
        descriptor = ::openat(directory, name, flags, 0);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Reads through the running platform's constants; on a platform without a row the record is reset,
// so no stale status survives the false.
bool PosixDescriptorCalls::Status(int descriptor, FileStatusRecord& status) const {
    PlatformConstants constants;
    if (!GetCurrentPlatformConstants(constants)) {
        status = FileStatusRecord();
        return false;
    }
    return ReadFileStatus(descriptor, constants, status);
}

int PosixDescriptorCalls::NativeStatus(int descriptor, struct stat& native) noexcept {
    return ::fstat(descriptor, &native);
}

// Negative numbers are skipped, so a failed open can be passed in. An interrupted close is not
// repeated: Linux has already freed the number by then, and a second try could close a descriptor
// another thread just received.
void PosixDescriptorCalls::Close(int descriptor) const {
    if (descriptor >= 0) ::close(descriptor);
}

// The copy shares the original's file offset, and the close-on-exec flag is set in the same step,
// leaving no gap for a concurrent exec to inherit it.
int PosixDescriptorCalls::Duplicate(int descriptor) const { return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0); }

// On success the stream owns the descriptor, which must then be closed through
// CloseDirectoryStream and not on its own; on failure it stays with the caller.
DIR* PosixDescriptorCalls::OpenDirectoryStream(int descriptor) const { return ::fdopendir(descriptor); }

// Null means either the end or an error, so a caller that must tell them apart sets errno to 0
// first. The entry may be overwritten by the next read of the same stream.
dirent* PosixDescriptorCalls::ReadEntry(DIR* stream) const { return ::readdir(stream); }

void PosixDescriptorCalls::CloseDirectoryStream(DIR* stream) const {
    if (stream) ::closedir(stream);
}

// The mode counts when the flags create a file, and the process umask is then taken out of it.
int NativeDescriptorCalls::OpenAtWithMode(int directory, const char* name, int flags, mode_t mode) const {
    int descriptor = -1;
    do {
        descriptor = ::openat(directory, name, flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int NativeDescriptorCalls::Sync(int descriptor) const {
    int result = -1;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    return result;
}

int NativeDescriptorCalls::RenameAt(int fromDirectory, const char* from, int toDirectory, const char* to) const {
    return ::renameat(fromDirectory, from, toDirectory, to);
}

int NativeDescriptorCalls::RenameAtNoReplace(int fromDirectory, const char* from, int toDirectory,
                                             const char* to) const {
    // An existing target fails with EEXIST, which is not among the errors below and so is returned
    // at once. Those three mean that the kernel or file system lacks the no-replace rename.
    if (::renameat2(fromDirectory, from, toDirectory, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // The fallback keeps the rule because linkat also fails when the target exists. Until the
    // unlink below, the file has both names.
    if (::linkat(fromDirectory, from, toDirectory, to, 0) != 0) return -1;
    if (::unlinkat(fromDirectory, from, 0) != 0) {
        // Saved because the undoing unlink can overwrite errno, and the caller needs the reason of
        // the first failure.
        const int error = errno;
        // The file stays under its old name only, as before the move.
        ::unlinkat(toDirectory, to, 0);
        errno = error;
        return -1;
    }
    return 0;
}

int NativeDescriptorCalls::MakeDirectoryAt(int directory, const char* name, mode_t mode) const {
    return ::mkdirat(directory, name, mode);
}

int NativeDescriptorCalls::UnlinkAt(int directory, const char* name, int flags) const {
    return ::unlinkat(directory, name, flags);
}

int NativeDescriptorCalls::ChangeMode(int descriptor, mode_t mode) const {
    int result = -1;
    do {
        result = ::fchmod(descriptor, mode);
    } while (result != 0 && errno == EINTR);
    return result;
}

int NativeDescriptorCalls::StatusAtNoFollow(int directory, const char* name, struct stat& native) const {
    return ::fstatat(directory, name, &native, AT_SYMLINK_NOFOLLOW);
}

} // namespace Veltor::Yarv2
