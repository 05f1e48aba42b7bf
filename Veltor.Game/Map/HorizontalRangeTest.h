#pragma once

// Whether a position lies within a horizontal distance of a centre: the
// ground-plane distance, Z ignored. The differences wrap in 32 bits; squares
// and sums are 64-bit.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>

namespace Veltor {

struct HorizontalRangeTest {
    Int3Position Centre;
    int32_t Range = 0;

    constexpr bool operator()(const Int3Position& position) const noexcept {
        const int64_t dx = position.X - Centre.X, dy = position.Y - Centre.Y;
        return dx * dx + dy * dy <= static_cast<int64_t>(Range) * Range;
    }
};

} // namespace Veltor
