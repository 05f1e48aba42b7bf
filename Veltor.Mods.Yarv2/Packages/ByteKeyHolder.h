#pragma once

// A one-byte key kept as a one-element byte array, the form the byte-keyed
// lookups take.

#include <array>
#include <cstdint>

namespace Veltor::Yarv2 {

class ByteKeyHolder {
public:
    explicit ByteKeyHolder(uint8_t key) noexcept : key_{key} {}
    const std::array<uint8_t, 1>& Key() const noexcept { return key_; }

private:
    std::array<uint8_t, 1> key_;
};

} // namespace Veltor::Yarv2
