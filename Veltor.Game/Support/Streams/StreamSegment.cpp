/*
 * Maps a window of a shared source onto positions that start at 0. Seek only records position_;
 * Read moves the source to offset_ + position_ each time, because another view may have moved it
 * since. A null source_ marks the closed state, which CheckOpen turns into an error.
 */
#include "Veltor.Game/Support/Streams/StreamSegment.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor {

StreamSegment::StreamSegment(std::shared_ptr<Stream> source, int64_t offset, int64_t length)
    : source_(std::move(source)), offset_(offset), length_(length) {
    if (!source_) throw ArgumentNullError("source");
    if (!source_->CanRead() || !source_->CanSeek())
        throw ArgumentError("The source of a stream segment must be readable and seekable.", "source");
    if (offset < 0) throw ArgumentOutOfRangeError("offset", fmt::format("The offset {} is negative.", offset));
    // offset is known not to be negative here, so the subtraction cannot overflow, whereas offset
    // + length could. The source's own length is not compared.
    if (length < 0 || length > std::numeric_limits<int64_t>::max() - offset)
        throw ArgumentOutOfRangeError("length",
                                      fmt::format("The length {} does not fit at offset {}.", length, offset));
}

void StreamSegment::CheckOpen() const {
    if (!source_) throw ObjectDisposedError("StreamSegment");
}

int64_t StreamSegment::Length() const {
    CheckOpen();
    return length_;
}

int64_t StreamSegment::Position() const {
    CheckOpen();
    return position_;
}

void StreamSegment::SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }

int64_t StreamSegment::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = length_; break;
    default: throw ArgumentOutOfRangeError("origin", "The seek origin is not Begin, Current or End.");
    }
    int64_t target = 0;
    // With length_ 100, -20 from End gives 80. An overflowing sum raises the same error as a
    // negative target, and position_ keeps its old value.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw IoError(fmt::format("Cannot seek to {} {:+}: before the beginning of the segment.", base, offset));
    position_ = target;
    return position_;
}

int32_t StreamSegment::Read(std::span<uint8_t> buffer) {
    CheckOpen();
    if (position_ >= length_ || buffer.empty()) return 0;
    // With length_ 100, position_ 90 and a buffer of 64, 10 bytes are asked for. The last bound
    // keeps the count within the int32 result.
    int64_t wanted = std::min<int64_t>(
        {static_cast<int64_t>(buffer.size()), length_ - position_, std::numeric_limits<int32_t>::max()});
    source_->SetPosition(offset_ + position_);
    int32_t read = source_->Read(buffer.first(static_cast<std::size_t>(wanted)));
    position_ += read;
    return read;
}

} // namespace Veltor
