#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>

namespace Veltor::Yarv2 {

namespace {

int LockWithRetry(int descriptor, int operation) {
    int result = 0;
    do {
        result = ::flock(descriptor, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

FileLock FileLock::OpenAt(int folderDescriptor, std::string_view name) {
    const std::string text(name);
    OwnedDescriptor file(::openat(folderDescriptor, text.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.IsOpen()) {
        const int error = errno;
        throw IoError(fmt::format("The lock file '{}' cannot be opened: {}", text, std::strerror(error)), error);
    }
    return FileLock(std::move(file));
}

bool FileLock::TryAcquire() {
    if (!file_.IsOpen()) throw IoError("The lock file is not open.");
    if (LockWithRetry(file_.Get(), LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    // EWOULDBLOCK is EAGAIN here; every other number is a real failure.
    if (error == EWOULDBLOCK) return false;
    throw IoError(fmt::format("The store's lock cannot be taken: {}", std::strerror(error)), error);
}

void FileLock::Release() {
    if (!file_.IsOpen()) throw IoError("The lock file is not open.");
    if (LockWithRetry(file_.Get(), LOCK_UN) == 0) return;
    const int error = errno;
    throw IoError(fmt::format("The store's lock cannot be given up: {}", std::strerror(error)), error);
}

} // namespace Veltor::Yarv2
