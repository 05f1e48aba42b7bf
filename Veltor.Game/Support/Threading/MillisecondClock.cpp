/*
 * Reads steady_clock in whole milliseconds, dropping the fraction, through one shared instance
 * built at first use.
 */
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <chrono>

namespace Veltor {

int64_t SteadyMillisecondClock::NowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const MillisecondClock& MillisecondClock::Steady() {
    static const SteadyMillisecondClock clock;
    return clock;
}

} // namespace Veltor
