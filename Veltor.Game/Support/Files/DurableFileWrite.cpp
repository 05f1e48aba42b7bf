/*
 * Writes a text to a file opened with O_DSYNC and throws IoError on failure; the two public
 * functions differ only in the open flags they pass.
 */
#include "Veltor.Game/Support/Files/DurableFileWrite.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Veltor {

namespace {

void WriteAll(const std::string& path, int flags, std::string_view text) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_DSYNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError(fmt::format("Cannot open '{}': {}", path, std::strerror(errno)), errno);
    std::size_t done = 0;
    int failure = 0;
    while (failure == 0 && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so it is recorded as EIO and ends the loop instead of
        // repeating forever.
        if (n <= 0)
            failure = n < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(n);
    }
    // Closing comes before the throw so the descriptor is not leaked; an earlier write error takes
    // precedence.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) throw IoError(fmt::format("Cannot write '{}': {}", path, std::strerror(failure)), failure);
}

} // namespace

void AppendDurably(const std::string& path, std::string_view text) { WriteAll(path, O_CREAT | O_APPEND, text); }

void WriteNewFileDurably(const std::string& path, std::string_view text) { WriteAll(path, O_CREAT | O_EXCL, text); }

} // namespace Veltor
