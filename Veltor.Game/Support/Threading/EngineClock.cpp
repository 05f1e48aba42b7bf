#include "Veltor.Game/Support/Threading/EngineClock.h"

#include "Veltor.Game/Support/Threading/MillisecondClock.h"

namespace Veltor {

namespace {
int64_t StopwatchStart() {
    static const int64_t start = MillisecondClock::Steady().NowMilliseconds();
    return start;
}

// Starts the stopwatch during static initialisation rather than at the
// first reading.
[[maybe_unused]] const int64_t startedAtInitialisation = StopwatchStart();
} // namespace

int64_t NowMilliseconds() { return MillisecondClock::Steady().NowMilliseconds() - StopwatchStart(); }

} // namespace Veltor
