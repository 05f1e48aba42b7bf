#pragma once

// The type byte of a stored frame: one value per record kind.

#include <cstdint>

namespace Veltor::Yarv2 {

enum class FrameType : uint8_t {
    Type1 = 1,
    Type2 = 2,
    Type3 = 3,
    Type4 = 4,
    Type5 = 5,
};

constexpr bool IsDefined(FrameType type) noexcept {
    return static_cast<uint8_t>(type) >= 1 && static_cast<uint8_t>(type) <= 5;
}

} // namespace Veltor::Yarv2
