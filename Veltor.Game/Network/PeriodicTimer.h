#pragma once

// Paces an action at an interval that may change at any time: the interval
// is asked for afresh each time it is needed. Times are milliseconds of
// whatever clock the owner reads; the timer never reads a clock itself.

#include <cstdint>
#include <functional>

namespace Veltor {

class PeriodicTimer {
public:
    using IntervalSource = std::function<int32_t()>;

    // Intervals of 250 ms or more of backlog are skipped in whole intervals.
    static constexpr int64_t SkipThreshold = 250;

    // ArgumentNullError for an empty interval source.
    PeriodicTimer(IntervalSource intervalSource, int64_t startTime);

    // False while the interval is 0; otherwise whether a whole interval has
    // passed since Time.
    bool IsDue(int64_t now) const;
    // Moves Time on by one interval, or by every whole interval that has
    // passed when that is a backlog of SkipThreshold or more.
    // DivideByZeroError for an interval of 0.
    void Advance(int64_t now);

    int64_t Time() const noexcept { return time_; }
    void SetTime(int64_t time) noexcept { time_ = time; }

private:
    IntervalSource intervalSource_;
    int64_t time_;
};

} // namespace Veltor
