#pragma once

// Recognises steady growth of two counters over time: Update returns true
// once both have grown by at least 100 since the start sample, over at least
// 10 seconds, and both are still rising since the previous sample. The start
// sample stays, so every further rising sample returns true as well. Not
// locked.

#include <cstdint>

namespace Veltor {

class GrowthThrottle {
public:
    static constexpr int32_t MinimumGrowth = 100;
    static constexpr int64_t MinimumMilliseconds = 10000;

    // Not enabled: forgets the start sample and returns false. The first
    // enabled sample becomes the start sample and returns false.
    bool Update(int64_t time, int32_t first, int32_t second, bool enabled);

    bool started = false;
    int64_t startTime = 0;
    int32_t startFirst = 0;
    int32_t startSecond = 0;
    int32_t lastFirst = 0;
    int32_t lastSecond = 0;
};

} // namespace Veltor
