#pragma once

// The two switches of a path query packed into one int32, as the graph and
// query factories take them: lane bias in the low byte, searching backward
// in the next one (each non-zero for on).

#include <cstdint>

namespace Veltor::Common {

struct PathSearchFlags {
    bool LaneBias = false;
    bool SearchesBackward = false;

    static constexpr PathSearchFlags Unpack(int32_t flags) noexcept {
        return {(flags & 0xFF) != 0, ((flags >> 8) & 0xFF) != 0};
    }
    constexpr int32_t Pack() const noexcept { return (LaneBias ? 1 : 0) | (SearchesBackward ? 0x100 : 0); }
};

} // namespace Veltor::Common
