#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {

// A payload framed for a connection's sender: the byte 1, then the payload.
// The frame is one byte longer than the payload.
inline std::vector<uint8_t> FramePayload(std::span<const uint8_t> payload) {
    std::vector<uint8_t> frame(payload.size() + 1);
    frame[0] = 1;
    std::copy(payload.begin(), payload.end(), frame.begin() + 1);
    return frame;
}

} // namespace Veltor
