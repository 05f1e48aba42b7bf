#pragma once

// The monotonic high-resolution timestamp that timers and statistics measure
// with: nanoseconds since an arbitrary fixed point, never going backwards.

#include <chrono>
#include <cstdint>

namespace Veltor {

// Ticks of MonotonicTimestamp per second.
inline constexpr int64_t MonotonicTimestampFrequency = 1'000'000'000;

inline int64_t MonotonicTimestamp() noexcept {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace Veltor
