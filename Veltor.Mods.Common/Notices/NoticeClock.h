#pragma once

// When a notifier last gave a notice, by the engine's run-time clock, and
// whether the interval since has run out. This is the local player's
// presentation: it never enters the world's synchronised state, so two
// peers whose clocks differ still compute the same world.

#include <cstdint>
#include <functional>

namespace Veltor::Common {

class NoticeClock {
public:
    using Clock = std::function<int64_t()>;

    // The first notice is never held back, even at clock time 0: the last
    // one counts as one millisecond further back than a whole interval.
    explicit NoticeClock(int32_t interval);

    int64_t LastNotice() const noexcept { return lastNotice_; }
    // The engine's clock unless a test gives another.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    int64_t Now() const;
    // Whether a notice at `now` is due: later than LastNotice + interval.
    bool Due(int64_t now) const noexcept;
    void Record(int64_t now) noexcept { lastNotice_ = now; }

private:
    Clock clock_;
    int64_t interval_;
    int64_t lastNotice_;
};

} // namespace Veltor::Common
