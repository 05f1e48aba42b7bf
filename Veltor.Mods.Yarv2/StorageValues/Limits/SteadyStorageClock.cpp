/*
 * Reads the monotonic timestamp as nanoseconds and measures a span by checked subtraction,
 * negative when end lies before start.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/SteadyStorageClock.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Threading/MonotonicTimestamp.h"

namespace Veltor::Yarv2 {

const std::shared_ptr<const SteadyStorageClock>& SteadyStorageClock::Shared() {
    // Built on the first call, once even when several threads arrive together, then handed to
    // later callers.
    static const std::shared_ptr<const SteadyStorageClock> clock = std::make_shared<const SteadyStorageClock>();
    return clock;
}

int64_t SteadyStorageClock::Now() const { return MonotonicTimestamp(); }

std::chrono::nanoseconds SteadyStorageClock::Elapsed(int64_t start, int64_t end) const {
    return std::chrono::nanoseconds(CheckedSubtract(end, start));
}

} // namespace Veltor::Yarv2
