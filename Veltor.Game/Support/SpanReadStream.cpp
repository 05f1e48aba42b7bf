/*
 * Reads bytes from a span in memory through a position that each read advances. The position may
 * be set past the end: reads there find nothing left and report the end instead of failing.
 */
#include "Veltor.Game/Support/SpanReadStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstring>

namespace Veltor {

void SpanReadStream::SetPosition(int64_t position) {
    if (position < 0) throw ArgumentOutOfRangeError("position", "The position must not be negative.");
    position_ = position;
}

int64_t SpanReadStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = Length(); break;
    default: throw ArgumentError("Invalid seek origin.", "origin");
    }
    int64_t target = 0;
    // A sum beyond int64_t is refused like a negative one, and position_ keeps its old value in
    // both cases.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw InvalidOperationError("An attempt was made to move the position before the beginning of the stream.");
    position_ = target;
    return position_;
}

std::span<const uint8_t> SpanReadStream::Remaining() const noexcept {
    if (position_ >= Length()) return {};
    return bytes_.subspan(static_cast<std::size_t>(position_));
}

int32_t SpanReadStream::Read(std::span<uint8_t> buffer) {
    std::span<const uint8_t> rest = Remaining();
    // Capped so that the count fits the int32_t result; a larger request is served in part.
    std::size_t n = std::min(rest.size(), std::min<std::size_t>(buffer.size(), 0x7FFFFFFF));
    if (n == 0) return 0;
    std::memcpy(buffer.data(), rest.data(), n);
    position_ += static_cast<int64_t>(n);
    return static_cast<int32_t>(n);
}

int32_t SpanReadStream::ReadByte() {
    std::span<const uint8_t> rest = Remaining();
    // -1 can't be mistaken for data, since bytes come back as 0 to 255.
    if (rest.empty()) return -1;
    ++position_;
    return rest[0];
}

} // namespace Veltor
