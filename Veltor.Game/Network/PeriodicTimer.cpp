/*
 * Tells when an interval has passed and moves its time on in whole intervals, so a late call does
 * not shift the rhythm.
 */
#include "Veltor.Game/Network/PeriodicTimer.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

PeriodicTimer::PeriodicTimer(IntervalSource intervalSource, int64_t startTime)
    : intervalSource_(std::move(intervalSource)), time_(startTime) {
    if (!intervalSource_) throw ArgumentNullError("intervalSource");
}

bool PeriodicTimer::IsDue(int64_t now) const {
    int32_t interval = intervalSource_();
    if (interval == 0) return false;
    return now - time_ >= interval;
}

void PeriodicTimer::Advance(int64_t now) {
    int64_t interval = intervalSource_();
    // With interval 100 and time 0, now 230 gives step 200 and moves to 100; now 350 gives 300 and
    // jumps there.
    int64_t step = Divide<int64_t>(now - time_, interval) * interval;
    time_ += step >= SkipThreshold ? step : interval;
}

} // namespace Veltor
