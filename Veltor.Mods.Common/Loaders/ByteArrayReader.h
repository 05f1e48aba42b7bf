#pragma once

// Reads little-endian values one after another out of a byte array. Reading
// past the end raises IndexOutOfRangeError and leaves the position alone.

#include <cstdint>
#include <span>

namespace Veltor::Common {

class ByteArrayReader {
public:
    // ArgumentOutOfRangeError for a start outside 0..size.
    ByteArrayReader(std::span<const uint8_t> bytes, int32_t start = 0);

    bool IsEnd() const noexcept { return position_ >= Size(); }
    int32_t Remaining() const noexcept { return Size() - position_; }
    int32_t Position() const noexcept { return position_; }

    uint8_t ReadByte();
    uint16_t ReadUInt16();
    // Copies `count` bytes to destination[offset..]; IndexOutOfRangeError
    // when either side is too short (nothing is copied then).
    void CopyTo(std::span<uint8_t> destination, int32_t offset, int32_t count);

private:
    int32_t Size() const noexcept { return static_cast<int32_t>(bytes_.size()); }
    void Need(int64_t count) const;

    std::span<const uint8_t> bytes_;
    int32_t position_;
};

} // namespace Veltor::Common
