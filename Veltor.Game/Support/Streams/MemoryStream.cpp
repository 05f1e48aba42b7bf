/*
 * Keeps the whole content in one vector, with a position that may stand past its end: reads there
 * give nothing, and a write there first grows the vector. Operations on the stream check closed_,
 * and those that change the content check writable_ too. Closing only sets the flag, so Bytes()
 * and ToVector() still give the content.
 */
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Veltor {

MemoryStream::MemoryStream(std::vector<uint8_t> bytes, bool writable) : bytes_(std::move(bytes)), writable_(writable) {}

void MemoryStream::CheckOpen() const {
    if (closed_) throw ObjectDisposedError("MemoryStream");
}

void MemoryStream::CheckWritable() const {
    CheckOpen();
    if (!writable_) ThrowNotSupported("writing");
}

int64_t MemoryStream::Length() const {
    CheckOpen();
    return static_cast<int64_t>(bytes_.size());
}

int64_t MemoryStream::Position() const {
    CheckOpen();
    return position_;
}

void MemoryStream::SetPosition(int64_t position) {
    CheckOpen();
    if (position < 0) throw ArgumentOutOfRangeError("position", "The position must not be negative.");
    position_ = position;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    // position_ is assigned only after SeekTarget returns, so a target it refuses by throwing
    // leaves the position unchanged.
    position_ = SeekTarget(position_, static_cast<int64_t>(bytes_.size()), offset, origin);
    return position_;
}

void MemoryStream::SetLength(int64_t length) {
    CheckWritable();
    if (length < 0 || length > std::numeric_limits<int32_t>::max())
        throw ArgumentOutOfRangeError("length", "The length must lie in 0..2147483647.");
    bytes_.resize(static_cast<std::size_t>(length));
    // Shrinking pulls the position back to the new end: from 80, a cut to 50 leaves it at 50.
    // Growing does not move it.
    position_ = std::min(position_, length);
}

int32_t MemoryStream::Read(std::span<uint8_t> buffer) {
    CheckOpen();
    int64_t size = static_cast<int64_t>(bytes_.size());
    // The position may lie past the end, so this test must come before the subtraction below,
    // which would otherwise go negative.
    if (position_ >= size || buffer.empty()) return 0;
    std::size_t n = static_cast<std::size_t>(std::min<int64_t>(size - position_, static_cast<int64_t>(buffer.size())));
    std::memcpy(buffer.data(), bytes_.data() + position_, n);
    position_ += static_cast<int64_t>(n);
    return static_cast<int32_t>(n);
}

int32_t MemoryStream::ReadByte() {
    CheckOpen();
    if (position_ >= static_cast<int64_t>(bytes_.size())) return -1;
    return bytes_[static_cast<std::size_t>(position_++)];
}

void MemoryStream::Write(std::span<const uint8_t> buffer) {
    CheckWritable();
    // An empty write past the end returns here and does not grow the buffer.
    if (buffer.empty()) return;
    int64_t end = position_ + static_cast<int64_t>(buffer.size());
    if (end > std::numeric_limits<int32_t>::max())
        throw InvalidOperationError("A memory stream cannot grow beyond 2147483647 bytes.");
    // resize fills the gap with zeros: with 4 bytes held and the position at 10, writing 3 bytes
    // gives a size of 13 with bytes 4 to 9 zero.
    if (end > static_cast<int64_t>(bytes_.size())) bytes_.resize(static_cast<std::size_t>(end));
    std::memcpy(bytes_.data() + position_, buffer.data(), buffer.size());
    position_ = end;
}

} // namespace Veltor
