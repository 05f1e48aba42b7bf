/*
 * Computes medians, rounded-up seconds and time-out tests on 64-bit values, taking care that no
 * sum overflows as a signed integer.
 */
#include "Veltor.Game/Network/HostTiming.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

int64_t HostTiming::MedianOfSorted(std::span<int64_t> values) {
    if (values.empty()) throw IndexOutOfRangeError("The median of no values is undefined.");
    std::sort(values.begin(), values.end());
    // For four values this is index 2, the upper of the two middle ones, hence `middle - 1` below.
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    // Summed in 128 bits, so that two huge values cannot overflow.
    __extension__ using Wide = __int128;
    const Wide sum = static_cast<Wide>(values[middle - 1]) + values[middle];
    return static_cast<int64_t>(sum / 2);
}

int64_t HostTiming::CeilingSecondsSince(int64_t start, int64_t now) noexcept {
    // Wraps like the host's 64-bit arithmetic instead of overflowing.
    const int64_t elapsed = static_cast<int64_t>(static_cast<uint64_t>(now) - static_cast<uint64_t>(start));
    // Adding 999 rounds up: 0 ms gives 0, 1 and 1000 ms give 1, and 1001 ms gives 2.
    return static_cast<int64_t>(static_cast<uint64_t>(elapsed) + 999u) / 1000;
}

std::function<int64_t(int64_t)> HostTiming::CeilingSecondsSinceFunction(int64_t start) {
    return [start](int64_t now) { return CeilingSecondsSince(start, now); };
}

bool HostTiming::TimedOut(int64_t now, int64_t timeoutValue, int64_t limit) noexcept {
    // A sum equal to the limit has not timed out yet.
    return static_cast<int64_t>(static_cast<uint64_t>(now) + static_cast<uint64_t>(timeoutValue)) < limit;
}

} // namespace Veltor
