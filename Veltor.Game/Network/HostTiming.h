#pragma once

// The small timing routines of the game host's loop: medians of the
// clients' timing records, whole seconds since a start, time-out tests and
// the filters of the host's queries. All run on the host's thread.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Veltor {

struct HostTiming {
    // The value of a timing record that was never measured.
    static constexpr int64_t MissingValue = -1;
    // The record state the host's queries leave out.
    static constexpr int32_t ExcludedState = 20;

    // Sorts the values ascending in place and answers the middle one, or the
    // mean of the two middle ones (truncated) for an even count.
    // IndexOutOfRangeError for no values.
    static int64_t MedianOfSorted(std::span<int64_t> values);

    // The number of started seconds from `start` to `now`:
    // (now - start + 999) / 1000, truncated.
    static int64_t CeilingSecondsSince(int64_t start, int64_t now) noexcept;
    static std::function<int64_t(int64_t)> CeilingSecondsSinceFunction(int64_t start);

    // Whether `now` plus the record's time-out value is below the limit.
    static bool TimedOut(int64_t now, int64_t timeoutValue, int64_t limit) noexcept;

    static bool IsNotMissing(int64_t value) noexcept { return value != MissingValue; }
    static bool PassesStateFilter(int32_t state) noexcept { return state != ExcludedState; }
};

} // namespace Veltor
