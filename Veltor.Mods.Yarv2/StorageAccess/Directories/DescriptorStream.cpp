/*
 * Reads, writes and positions a file through one descriptor, keeping three positions in step: the
 * system's file offset, the bytes buffered ahead of the caller, and the bytes already handed out.
 * Reads may leave the system offset ahead of the caller, so Position subtracts the unread bytes,
 * while Write and SetLength first move the offset back by them. Seek discards the buffer after it
 * has moved. The counters are plain members without a lock, so calls on one stream must not
 * overlap.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

int DescriptorStream::Open() const {
    if (!file_.IsOpen()) throw ObjectDisposedError("DescriptorStream");
    return file_.Get();
}

int64_t DescriptorStream::Length() const {
    struct stat st {};
    if (::fstat(Open(), &st) != 0) throw IoError("The file's length cannot be read.", errno);
    return st.st_size;
}

int64_t DescriptorStream::Position() const {
    // With 4096 bytes buffered from the start of the file and 100 handed out, the system reports
    // 4096 and the caller is told 4096 - 3996 = 100.
    const off_t position = ::lseek(Open(), 0, SEEK_CUR);
    if (position < 0) throw IoError("The file's position cannot be read.", errno);
    // The file is ahead of the reader by what the buffer still holds.
    return position - static_cast<int64_t>(buffered_ - consumed_);
}

void DescriptorStream::SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }

int64_t DescriptorStream::Seek(int64_t offset, SeekOrigin origin) {
    const int descriptor = Open();
    // The target is worked out while the buffer counters still stand, because Position needs them
    // for a seek relative to the current place. They are cleared after lseek succeeds, so a failed
    // seek leaves the reader where it was.
    const int64_t target = SeekTarget(Position(), Length(), offset, origin);
    const off_t landed = ::lseek(descriptor, static_cast<off_t>(target), SEEK_SET);
    if (landed < 0) throw IoError("The file cannot be positioned.", errno);
    buffered_ = 0;
    consumed_ = 0;
    return landed;
}

int32_t DescriptorStream::Read(std::span<uint8_t> buffer) {
    Open();
    if (access_ == DescriptorAccess::Write) ThrowNotSupported("Read");
    if (buffer.empty()) return 0;
    if (consumed_ == buffered_) {
        buffered_ = 0;
        consumed_ = 0;
        // A request at least as large as the buffer gains nothing from it and goes straight to the
        // caller's memory. A stream without a buffer has size 0, so every non-empty read takes
        // this way.
        if (buffer.size() >= buffer_.size()) return ReadDirect(buffer);
        buffered_ = static_cast<std::size_t>(ReadDirect(buffer_));
    }
    // May be fewer bytes than asked for, since a request is not topped up from the file once the
    // buffer runs out; 0 means the end of the file.
    const std::size_t count = std::min(buffer.size(), buffered_ - consumed_);
    std::memcpy(buffer.data(), buffer_.data() + consumed_, count);
    consumed_ += count;
    return static_cast<int32_t>(count);
}

int32_t DescriptorStream::ReadDirect(std::span<uint8_t> buffer) {
    const int descriptor = Open();
    // Capped so that the count fits the int32_t returned below.
    const std::size_t count = std::min<std::size_t>(buffer.size(), std::numeric_limits<int32_t>::max());
    ssize_t n = 0;
    do {
        n = ::read(descriptor, buffer.data(), count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // Saved first, because formatting the message may change errno.
        const int error = errno;
        throw IoError(fmt::format("The file cannot be read: {}", std::strerror(error)), error);
    }
    return static_cast<int32_t>(n);
}

void DescriptorStream::DropReadBuffer() {
    const std::size_t unread = buffered_ - consumed_;
    buffered_ = 0;
    consumed_ = 0;
    if (unread > 0 && ::lseek(Open(), -static_cast<off_t>(unread), SEEK_CUR) < 0)
        throw IoError("The file cannot be positioned.", errno);
}

void DescriptorStream::Write(std::span<const uint8_t> buffer) {
    const int descriptor = Open();
    if (access_ == DescriptorAccess::Read) ThrowNotSupported("Write");
    DropReadBuffer();
    // The system may accept part of the data: if it takes 4 of 10 bytes, the loop goes on with the
    // remaining 6.
    while (!buffer.empty()) {
        const ssize_t n = ::write(descriptor, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno;
            throw IoError(fmt::format("The file cannot be written: {}", std::strerror(error)), error);
        }
        buffer = buffer.subspan(static_cast<std::size_t>(n));
    }
}

void DescriptorStream::SetLength(int64_t length) {
    const int descriptor = Open();
    if (access_ == DescriptorAccess::Read) ThrowNotSupported("SetLength");
    if (length < 0) throw ArgumentOutOfRangeError("length");
    // ftruncate leaves the file offset alone, so the reader keeps its place, and bytes buffered
    // from beyond a new, shorter end are not handed out later.
    DropReadBuffer();
    if (::ftruncate(descriptor, static_cast<off_t>(length)) != 0)
        throw IoError("The file's length cannot be set.", errno);
}

} // namespace Veltor::Yarv2
