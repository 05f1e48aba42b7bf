/*
 * Moves a position over a borrowed span, so the bytes must outlive the reader. Reads check their
 * whole range through Need before the position changes, so a failed read can be followed by a
 * smaller one.
 */
#include "Veltor.Mods.Common/Loaders/ByteArrayReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor::Common {

ByteArrayReader::ByteArrayReader(std::span<const uint8_t> bytes, int32_t start) : bytes_(bytes), position_(start) {
    // Comes first because Size() narrows to 32 bits, and the start check relies on it. A start
    // equal to the size is valid and gives a reader at its end.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentOutOfRangeError("bytes", "A byte array reader reads at most 2 GiB.");
    if (start < 0 || start > Size())
        throw ArgumentOutOfRangeError("start", fmt::format("The start {} lies outside the {} bytes.", start, Size()));
}

// The 64-bit count widens the sum, so position 10 plus 2147483647 does not overflow. Zero bytes
// may be read even at the end.
void ByteArrayReader::Need(int64_t count) const {
    if (count < 0 || position_ + count > Size())
        throw IndexOutOfRangeError(
            fmt::format("Reading {} bytes at {} runs past the end of {} bytes.", count, position_, Size()));
}

uint8_t ByteArrayReader::ReadByte() {
    Need(1);
    return bytes_[static_cast<std::size_t>(position_++)];
}

uint16_t ByteArrayReader::ReadUInt16() {
    Need(2);
    const auto at = static_cast<std::size_t>(position_);
    position_ += 2;
    // Low byte first: 34 12 reads as 0x1234.
    return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
}

void ByteArrayReader::CopyTo(std::span<uint8_t> destination, int32_t offset, int32_t count) {
    Need(count);
    // Checked before copying, so neither the destination nor the position changes on failure.
    if (offset < 0 || static_cast<int64_t>(offset) + count > static_cast<int64_t>(destination.size()))
        throw IndexOutOfRangeError(
            fmt::format("Copying {} bytes to {} runs past the end of {} bytes.", count, offset, destination.size()));
    std::copy_n(bytes_.begin() + position_, count, destination.begin() + offset);
    position_ += count;
}

} // namespace Veltor::Common
