#include "Veltor.Game/Support/Logging/LogChannelFile.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor {

namespace {

// Closes a descriptor unless it was handed on.
struct FdGuard {
    int fd;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
    int Release() { return std::exchange(fd, -1); }
};

[[noreturn]] void ThrowOpenError(const std::string& path, const char* what, int error) {
    throw IoError(fmt::format("Could not {} the log file '{}': {}", what, path, std::strerror(error)), error);
}

// Writes as much as the descriptor takes; the number of bytes written and
// the errno of the failure (0 when everything was written).
std::pair<std::size_t, int> WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {done, errno};
        }
        if (n == 0) return {done, EIO};
        done += static_cast<std::size_t>(n);
    }
    return {done, 0};
}

} // namespace

std::unique_ptr<LogChannelFile> LogChannelFile::Open(const std::string& path) {
    // Not blocking, so that a pipe without a reader fails here instead of
    // holding up the caller; writes block as usual afterwards.
    FdGuard guard{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644)};
    if (guard.fd < 0) ThrowOpenError(path, "open", errno);
    int flags = ::fcntl(guard.fd, F_GETFL);
    if (flags < 0 || ::fcntl(guard.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowOpenError(path, "set up", errno);
    struct stat info {};
    if (::fstat(guard.fd, &info) != 0) ThrowOpenError(path, "inspect", errno);
    // Only a regular file holds a log that emptying could wipe; a device or
    // pipe put in its place (/dev/null to discard a channel) may be shared.
    if (S_ISREG(info.st_mode)) {
        if (::flock(guard.fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            if (error == EWOULDBLOCK)
                throw IoError(fmt::format("The log file '{}' is in use by another process.", path), error);
            ThrowOpenError(path, "lock", error);
        }
        // A fresh log per run, emptied only once it is ours.
        if (::ftruncate(guard.fd, 0) != 0) ThrowOpenError(path, "empty", errno);
    }
    return std::make_unique<LogChannelFile>(guard.Release());
}

LogChannelFile::LogChannelFile(int fd) : fd_(fd) { buffer_.reserve(BufferLimit); }

LogChannelFile::~LogChannelFile() {
    Flush();
    ::close(fd_);
}

void LogChannelFile::WriteLine(std::string_view stamp, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (!stamp.empty()) {
        buffer_.append(stamp);
        buffer_.push_back(' ');
    }
    buffer_.append(line);
    buffer_.push_back('\n');
    if (buffer_.size() >= BufferLimit) WriteOutLocked();
}

void LogChannelFile::Flush() {
    std::lock_guard lock(mutex_);
    WriteOutLocked();
}

int64_t LogChannelFile::LostLines() const {
    std::lock_guard lock(mutex_);
    return totalLost_;
}

void LogChannelFile::WriteOutLocked() {
    if (buffer_.empty()) return;
    std::string notice;
    if (unreportedLost_ > 0)
        notice = fmt::format("[log] {} line(s) could not be written to this file: {}\n", unreportedLost_, lastFailure_);
    auto [written, error] = WriteAll(fd_, notice);
    if (error == 0) {
        unreportedLost_ = 0;
        std::tie(written, error) = WriteAll(fd_, buffer_);
    } else {
        written = 0; // without the notice, none of the buffer went out either
    }
    if (error != 0) {
        // Lines whose end did not reach the file are lost, a partly written
        // one included.
        auto lost = static_cast<int64_t>(
            std::count(buffer_.begin() + static_cast<std::ptrdiff_t>(written), buffer_.end(), '\n'));
        unreportedLost_ += lost;
        totalLost_ += lost;
        lastFailure_ = std::strerror(error);
        // A full disk would otherwise lose the logs without a word: the
        // console hears of it once per run.
        if (!ExchangeConsoleToldOfLoss(true))
            fmt::print(stderr, "veltor: warning: the logs cannot be written ({}); log lines are lost until they can.\n",
                       lastFailure_);
    }
    buffer_.clear();
}

bool LogChannelFile::ExchangeConsoleToldOfLoss(bool told) noexcept {
    static std::atomic<bool> toldOfLoss{false};
    return toldOfLoss.exchange(told);
}

} // namespace Veltor
