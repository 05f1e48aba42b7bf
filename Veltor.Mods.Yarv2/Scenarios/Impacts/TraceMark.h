#pragma once

// A place in the trace ring taken before a detonation: the newest event then
// (0 for an empty ring), the ring it belongs to, and how many events the ring
// had dropped by then, so that a later reading can tell whether it still
// sees everything that happened since.

#include <cstdint>

namespace Veltor::Yarv2 {

struct TraceMark {
    int64_t Sequence = 0;
    int64_t RingToken = 0;
    int64_t Dropped = 0;

    friend bool operator==(const TraceMark&, const TraceMark&) = default;
};

} // namespace Veltor::Yarv2
