#pragma once

// The time source of the store's deadlines. A deadline belongs to one clock
// object and is only ever read against that same object, so a timestamp is
// never compared with one of another clock.

#include <chrono>
#include <cstdint>

namespace Veltor::Yarv2 {

class StorageClock {
public:
    virtual ~StorageClock() = default;

    // The current timestamp, in the clock's own units; never negative.
    virtual int64_t Now() const = 0;
    // The time from start to end; negative when end lies before start (a
    // clock running backwards), which the deadline refuses.
    virtual std::chrono::nanoseconds Elapsed(int64_t start, int64_t end) const = 0;

protected:
    StorageClock() = default;
    StorageClock(const StorageClock&) = default;
    StorageClock& operator=(const StorageClock&) = default;
};

} // namespace Veltor::Yarv2
