/*
 * Reads by copying from the borrowed bytes, with Remaining as the one place that turns the
 * position into a span. Reads advance the position by what they delivered, and seeking may leave
 * it beyond the end.
 */
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstring>

namespace Veltor {

void SpanReadStream::SetPosition(int64_t position) {
    if (position < 0) throw ArgumentOutOfRangeError("position", "The position must not be negative.");
    position_ = position;
}

int64_t SpanReadStream::Seek(int64_t offset, SeekOrigin origin) {
    position_ = SeekTarget(position_, Length(), offset, origin);
    return position_;
}

std::span<const uint8_t> SpanReadStream::Remaining() const noexcept {
    // subspan requires an offset within the span, so a position beyond the end must be caught
    // first.
    if (position_ >= Length()) return {};
    return bytes_.subspan(static_cast<std::size_t>(position_));
}

int32_t SpanReadStream::Read(std::span<uint8_t> buffer) {
    std::span<const uint8_t> rest = Remaining();
    // The cap keeps the returned count within int32_t.
    std::size_t n = std::min(rest.size(), std::min<std::size_t>(buffer.size(), 0x7FFFFFFF));
    if (n == 0) return 0;
    std::memcpy(buffer.data(), rest.data(), n);
    position_ += static_cast<int64_t>(n);
    return static_cast<int32_t>(n);
}

int32_t SpanReadStream::ReadByte() {
    std::span<const uint8_t> rest = Remaining();
    if (rest.empty()) return -1;
    ++position_;
    return rest[0];
}

} // namespace Veltor
