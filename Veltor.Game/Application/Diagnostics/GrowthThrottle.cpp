/*
 * Compares each sample with a fixed start sample for total growth and with the previous sample for
 * continued rise.
 */
#include "Veltor.Game/Application/Diagnostics/GrowthThrottle.h"

namespace Veltor {

bool GrowthThrottle::Update(int64_t time, int32_t first, int32_t second, bool enabled) {
    if (!enabled) {
        started = false;
        return false;
    }
    if (!started) {
        startTime = time;
        startFirst = lastFirst = first;
        startSecond = lastSecond = second;
        started = true;
        return false;
    }
    // Saved before being overwritten. From 500/200 at time 0, a sample of 600/300 at 10000 passes
    // if the previous one was 590/290.
    int32_t previousFirst = lastFirst;
    int32_t previousSecond = lastSecond;
    lastFirst = first;
    lastSecond = second;
    // Counter differences wrap like the counters themselves (32 bits).
    return first - startFirst >= MinimumGrowth && second - startSecond >= MinimumGrowth && previousFirst < first &&
           previousSecond < second && time - startTime >= MinimumMilliseconds;
}

} // namespace Veltor
