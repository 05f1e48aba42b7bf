/*
 * Turns a retry or watchdog number into a delay, or into none once the tries are used up.
 */
#include "Veltor.Platforms.Default/Lan/DiscoveryPolicy.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Platforms {

std::optional<int64_t> DiscoveryPolicy::Backoff(int32_t attempt) {
    if (attempt < 1 || attempt > MaxRetries) return std::nullopt;
    return int64_t{250} << (attempt - 1);
}

std::optional<int64_t> DiscoveryPolicy::WatchdogDelay(int32_t count) {
    if (count < 1) throw ArgumentOutOfRangeError(fmt::format("A watchdog count of {}", count), "count");
    if (count > 5) return std::nullopt;
    // Counts 1 to 5 give 5000, 10000, 20000, 40000 and again 40000 ms.
    return WatchdogMilliseconds[std::min(count, 4) - 1];
}

} // namespace Veltor::Platforms
