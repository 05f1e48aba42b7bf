/*
 * Supplies the defaults of the stream base class: operations a derived class does not override
 * throw NotSupportedError. The array overloads check their range and forward to the virtual span
 * versions, and the single-byte calls go through a one-byte span. A derived class therefore gets
 * all of these by overriding the span Read and Write.
 */
#include "Veltor.Game/Support/Streams/Stream.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

namespace {
void CheckRange(std::span<const uint8_t> array, int32_t offset, int32_t count) {
    // Offsets and counts are compared as unsigned, so negative ones fail too.
    if (static_cast<uint64_t>(static_cast<uint32_t>(offset)) + static_cast<uint32_t>(count) > array.size())
        throw ArgumentOutOfRangeError(
            "count", fmt::format("The range {}+{} lies outside the array of {} bytes.", offset, count, array.size()));
}
} // namespace

void Stream::ThrowNotSupported(const char* what) {
    throw NotSupportedError(fmt::format("The stream does not support {}.", what));
}

int64_t Stream::Length() const { ThrowNotSupported("seeking"); }
int64_t Stream::Position() const { ThrowNotSupported("seeking"); }
void Stream::SetPosition(int64_t) { ThrowNotSupported("seeking"); }
int64_t Stream::Seek(int64_t, SeekOrigin) { ThrowNotSupported("seeking"); }

int64_t Stream::SeekTarget(int64_t position, int64_t length, int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position; break;
    case SeekOrigin::End: base = length; break;
    default: throw ArgumentError("Invalid seek origin.", "origin");
    }
    int64_t target = 0;
    // From position 10, Current with -4 gives 6 and with -11 throws. There is no upper limit: a
    // target beyond length is returned as it is, and a caller that forbids it must check for
    // itself.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw InvalidOperationError("An attempt was made to move the position before the beginning of the stream.");
    return target;
}
void Stream::SetLength(int64_t) { ThrowNotSupported("setting the length"); }
int32_t Stream::Read(std::span<uint8_t>) { ThrowNotSupported("reading"); }
void Stream::Write(std::span<const uint8_t>) { ThrowNotSupported("writing"); }

int32_t Stream::Read(std::span<uint8_t> array, int32_t offset, int32_t count) {
    CheckRange(array, offset, count);
    return Read(array.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

int32_t Stream::ReadByte() {
    uint8_t byte = 0;
    // A stored 0xFF comes back as 255, so it cannot be confused with the -1 that marks the end.
    return Read(std::span<uint8_t>(&byte, 1)) == 0 ? -1 : byte;
}

void Stream::Write(std::span<const uint8_t> array, int32_t offset, int32_t count) {
    CheckRange(array, offset, count);
    Write(array.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

void Stream::WriteByte(uint8_t value) { Write(std::span<const uint8_t>(&value, 1)); }

} // namespace Veltor
