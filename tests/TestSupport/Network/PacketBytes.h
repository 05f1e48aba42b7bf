#pragma once

// Builds packet bytes little-endian, field by field, for tests and fuzz seeds.
// Header only, so the fuzz targets can use it too.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Testing {

class PacketBytes {
public:
    PacketBytes& Int32(int32_t value) { return Unsigned(static_cast<uint32_t>(value), 4); }
    PacketBytes& Int64(int64_t value) { return Unsigned(static_cast<uint64_t>(value), 8); }
    PacketBytes& Byte(uint8_t value) { return Unsigned(value, 1); }
    PacketBytes& Float(float value) { return Unsigned(std::bit_cast<uint32_t>(value), 4); }
    PacketBytes& Bytes(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const std::vector<uint8_t>& Get() const noexcept { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    PacketBytes& Unsigned(uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> bytes_;
};

} // namespace Veltor::Testing
