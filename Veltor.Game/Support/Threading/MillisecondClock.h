#pragma once

// An injectable source of time in milliseconds. Code whose behaviour depends
// on elapsed time takes a clock, so tests can move time forward by hand
// instead of sleeping.

#include <atomic>
#include <cstdint>

namespace Veltor {

class MillisecondClock {
public:
    virtual ~MillisecondClock() = default;
    // Milliseconds since an arbitrary fixed point; never goes backwards.
    virtual int64_t NowMilliseconds() const = 0;

    // The process-wide monotonic clock.
    static const MillisecondClock& Steady();
};

// The monotonic system clock (std::chrono::steady_clock).
class SteadyMillisecondClock final : public MillisecondClock {
public:
    int64_t NowMilliseconds() const override;
};

// A clock that moves only when told to; safe to read from any thread.
class ManualMillisecondClock final : public MillisecondClock {
public:
    explicit ManualMillisecondClock(int64_t start = 0) : now_(start) {}
    int64_t NowMilliseconds() const override { return now_.load(std::memory_order_acquire); }
    void Advance(int64_t milliseconds) { now_.fetch_add(milliseconds, std::memory_order_acq_rel); }
    void Set(int64_t milliseconds) { now_.store(milliseconds, std::memory_order_release); }

private:
    std::atomic<int64_t> now_;
};

} // namespace Veltor
