#include "Veltor.Game/Support/Files/FileMove.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Veltor {

namespace {
[[noreturn]] void ThrowMoveError(int error, const std::filesystem::path& from, const std::filesystem::path& to) {
    std::string message = fmt::format("Could not move '{}' to '{}': {}", from.string(), to.string(),
                                      error == EEXIST ? "the target exists" : std::strerror(error));
    if (IsDefinedIoFailureCode(error)) throw CodedIoError(message, error);
    throw IoError(message, error);
}
} // namespace

void MoveFileByLink(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) != 0) ThrowMoveError(errno, from, to);
    if (::unlink(from.c_str()) != 0) {
        int error = errno;
        // Leave the file under its old name only, as before the move.
        ::unlink(to.c_str());
        ThrowMoveError(error, from, to);
    }
}

void MoveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    int error = errno;
    // Some file systems do not know the flag; a hard link keeps the
    // guarantee there.
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        MoveFileByLink(from, to);
        return;
    }
    ThrowMoveError(error, from, to);
}

} // namespace Veltor
