#pragma once

// When a long storage operation must have finished: a start on one clock
// and a timeout. A deadline is read only against the clock it was made
// with; any other clock is a caller's mistake, not an expired deadline.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class Deadline {
public:
    // ArgumentNullError for an absent clock, ArgumentOutOfRangeError for a
    // negative start or a timeout that is not above zero.
    Deadline(std::shared_ptr<const StorageClock> clock, int64_t start, std::chrono::nanoseconds timeout);

    // A deadline that starts now on the clock.
    static Deadline Start(std::shared_ptr<const StorageClock> clock, std::chrono::nanoseconds timeout);

    const std::shared_ptr<const StorageClock>& Clock() const noexcept { return clock_; }
    int64_t Start() const noexcept { return start_; }
    std::chrono::nanoseconds Timeout() const noexcept { return timeout_; }

    // Whether the deadline was made with this very clock object.
    bool IsFor(const StorageClock* clock) const noexcept { return clock != nullptr && clock == clock_.get(); }
    // The time left, exactly zero once the timeout has elapsed.
    // ArgumentNullError for an absent clock, ArgumentError for another
    // clock, InvalidOperationError when the clock ran backwards.
    std::chrono::nanoseconds Remaining(const StorageClock* clock) const;
    // Remaining, or TimeoutError when nothing remains.
    std::chrono::nanoseconds ThrowIfExpired(const StorageClock* clock) const;

    // Same clock object, same start, same timeout.
    bool operator==(const Deadline& other) const noexcept {
        return clock_ == other.clock_ && start_ == other.start_ && timeout_ == other.timeout_;
    }
    std::size_t Hash() const noexcept;

private:
    std::shared_ptr<const StorageClock> clock_;
    int64_t start_;
    std::chrono::nanoseconds timeout_;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::Deadline> {
    std::size_t operator()(const Veltor::Yarv2::Deadline& deadline) const noexcept { return deadline.Hash(); }
};
