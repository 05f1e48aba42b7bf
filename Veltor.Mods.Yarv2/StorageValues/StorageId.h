#pragma once

// A 128-bit identifier of the store. The all-zero value stands for "none"
// and is never written as a name.

#include <array>
#include <cstdint>

namespace Veltor::Yarv2 {

class StorageId {
public:
    constexpr StorageId() noexcept = default;
    explicit constexpr StorageId(const std::array<uint8_t, 16>& bytes) noexcept : bytes_(bytes) {}

    // A fresh identifier from the system's cryptographic generator; drawn
    // again while it comes out all zero.
    static StorageId New();

    constexpr const std::array<uint8_t, 16>& Bytes() const noexcept { return bytes_; }
    constexpr bool IsZero() const noexcept {
        for (uint8_t b : bytes_)
            if (b != 0) return false;
        return true;
    }
    constexpr bool operator==(const StorageId&) const noexcept = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

} // namespace Veltor::Yarv2
