#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"

#include "Veltor.Game/Support/Errors.h"

#include <functional>

namespace Veltor::Yarv2 {

namespace {

std::shared_ptr<const StorageClock> RequireClock(std::shared_ptr<const StorageClock> clock) {
    if (!clock) throw ArgumentNullError("clock", "A deadline needs a clock.");
    return clock;
}

void CombineDeadlineHash(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

Deadline::Deadline(std::shared_ptr<const StorageClock> clock, int64_t start, std::chrono::nanoseconds timeout)
    : clock_(RequireClock(std::move(clock))), start_(start), timeout_(timeout) {
    if (start < 0) throw ArgumentOutOfRangeError("start", "A deadline cannot start before the clock's origin.");
    if (timeout <= std::chrono::nanoseconds::zero())
        throw ArgumentOutOfRangeError("timeout", "A deadline's timeout must be above zero.");
}

Deadline Deadline::Start(std::shared_ptr<const StorageClock> clock, std::chrono::nanoseconds timeout) {
    clock = RequireClock(std::move(clock));
    const int64_t now = clock->Now();
    return Deadline(std::move(clock), now, timeout);
}

std::chrono::nanoseconds Deadline::Remaining(const StorageClock* clock) const {
    if (clock == nullptr) throw ArgumentNullError("clock", "A deadline is read against a clock.");
    if (!IsFor(clock)) throw ArgumentError("The deadline belongs to another clock.", "clock");
    const std::chrono::nanoseconds elapsed = clock->Elapsed(start_, clock->Now());
    if (elapsed < std::chrono::nanoseconds::zero()) throw InvalidOperationError("The deadline's clock ran backwards.");
    if (elapsed >= timeout_) return std::chrono::nanoseconds::zero();
    return timeout_ - elapsed;
}

std::chrono::nanoseconds Deadline::ThrowIfExpired(const StorageClock* clock) const {
    const std::chrono::nanoseconds remaining = Remaining(clock);
    if (remaining == std::chrono::nanoseconds::zero())
        throw TimeoutError("The storage operation ran past its deadline.");
    return remaining;
}

std::size_t Deadline::Hash() const noexcept {
    std::size_t seed = std::hash<const StorageClock*>{}(clock_.get());
    CombineDeadlineHash(seed, std::hash<int64_t>{}(start_));
    CombineDeadlineHash(seed, std::hash<int64_t>{}(timeout_.count()));
    return seed;
}

} // namespace Veltor::Yarv2
