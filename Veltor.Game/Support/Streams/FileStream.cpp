/*
 * Wraps a POSIX file descriptor whose own offset serves as the stream position. The constructor
 * opens it or throws; reads, writes and seeks first check that it is still open, and their failed
 * system calls become an IoError that carries errno. A negative fd_ means closed, so Close can be
 * called again without effect.
 */
#include "Veltor.Game/Support/Streams/FileStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor {

FileStream::FileStream(const std::filesystem::path& path, FileOpenMode mode) : path_(path), mode_(mode) {
    // Keeps the descriptor from being inherited by a program started through exec.
    int flags = O_CLOEXEC;
    switch (mode) {
    case FileOpenMode::Read: flags |= O_RDONLY; break;
    case FileOpenMode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileOpenMode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
    case FileOpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case FileOpenMode::CreateNew:
    // O_EXCL makes the test for an existing name and the creation one atomic step.
    case FileOpenMode::CreatePrivate: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    }
    // These bits matter only when open creates the file, and the process umask can still clear
    // some of them. An existing file keeps its permissions.
    const mode_t permissions = mode == FileOpenMode::CreatePrivate ? 0600 : 0644;
    do {
        fd_ = ::open(path.c_str(), flags, permissions);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        // Saved before the formatting, because later library calls may overwrite errno.
        int error = errno;
        std::string message = fmt::format("Could not open '{}': {}", path.string(), std::strerror(error));
        if (error == ENOENT) throw FileNotFoundError(message, error);
        throw IoError(message, error);
    }
    struct stat info {};
    // A directory can be opened read-only, so it is caught here rather than at the first read. The
    // descriptor is closed by hand because the destructor does not run when a constructor throws.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw IoError(fmt::format("Could not open '{}': it is a directory", path.string()), EISDIR);
    }
}

FileStream::~FileStream() { Close(); }

void FileStream::CheckOpen() const {
    if (fd_ < 0) throw ObjectDisposedError("FileStream");
}

// Call it directly after the failing system call, since the reason is taken from errno.
void FileStream::ThrowIo(const char* what) const {
    int error = errno;
    throw IoError(fmt::format("Could not {} '{}': {}", what, path_.string(), std::strerror(error)), error);
}

bool FileStream::CanRead() const {
    return fd_ >= 0 && (mode_ == FileOpenMode::Read || mode_ == FileOpenMode::ReadWrite);
}

bool FileStream::CanWrite() const { return fd_ >= 0 && mode_ != FileOpenMode::Read; }

int64_t FileStream::Length() const {
    CheckOpen();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) ThrowIo("query");
    return info.st_size;
}

int64_t FileStream::Position() const {
    CheckOpen();
    // Moving by zero from the current place reports the offset without changing it.
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) ThrowIo("seek in");
    return at;
}

void FileStream::SetPosition(int64_t position) {
    if (position < 0) throw ArgumentOutOfRangeError("position", "The position must not be negative.");
    Seek(position, SeekOrigin::Begin);
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    // An unknown origin falls through to SEEK_END here, but the next check rejects it before lseek
    // is called.
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    if (origin != SeekOrigin::Begin && origin != SeekOrigin::Current && origin != SeekOrigin::End)
        throw ArgumentError("Invalid seek origin.", "origin");
    off_t at = ::lseek(fd_, offset, whence);
    if (at < 0) ThrowIo("seek in");
    return at;
}

void FileStream::SetLength(int64_t length) {
    CheckOpen();
    if (!CanWrite()) ThrowNotSupported("setting the length");
    if (length < 0) throw ArgumentOutOfRangeError("length", "The length must not be negative.");
    if (::ftruncate(fd_, length) != 0) ThrowIo("resize");
}

int32_t FileStream::Read(std::span<uint8_t> buffer) {
    CheckOpen();
    if (!CanRead()) ThrowNotSupported("reading");
    // The count is returned as int32_t, so one call asks for at most 2147483647 bytes.
    std::size_t want = std::min<std::size_t>(buffer.size(), std::numeric_limits<int32_t>::max());
    for (;;) {
        ssize_t n = ::read(fd_, buffer.data(), want);
        // A short count is passed on as it is, and 0 for a non-empty buffer means the end of the
        // file. Only an interrupted call is repeated.
        if (n >= 0) return static_cast<int32_t>(n);
        if (errno != EINTR) ThrowIo("read");
    }
}

void FileStream::Write(std::span<const uint8_t> buffer) {
    CheckOpen();
    if (!CanWrite()) ThrowNotSupported("writing");
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t n = ::write(fd_, buffer.data() + done, buffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIo("write");
        }
        // The system may take fewer bytes than offered: if 60 of 100 are taken, the next round
        // offers the last 40.
        done += static_cast<std::size_t>(n);
    }
}

void FileStream::Flush() {
    // Writes reach the file descriptor at once; nothing of ours is buffered.
    CheckOpen();
}

void FileStream::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace Veltor
