#include "Veltor.Game/Application/Diagnostics/GrowthThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace GrowthThrottleTests {

struct Sample {
    int64_t time;
    int32_t first;
    int32_t second;
    bool enabled;
    bool expected;
};

TEST(GrowthThrottle, RecognisesSteadyGrowthOverTenSeconds) {
    const std::vector<std::vector<Sample>> runs = {
        // both grew by 100 over 10 s and still rise
        {{0, 0, 0, true, false}, {5000, 50, 50, true, false}, {10000, 100, 100, true, true}},
        // the second counter stopped rising
        {{0, 0, 0, true, false}, {10000, 100, 100, true, true}, {12000, 150, 100, true, false}},
        // 9999 ms is not enough, 10000 ms is
        {{0, 0, 0, true, false}, {9999, 200, 200, true, false}, {10000, 201, 201, true, true}},
        // 99 is not enough growth
        {{0, 0, 0, true, false}, {20000, 99, 500, true, false}, {21000, 100, 501, true, true}},
        // the start sample stays: every further rising sample fires
        {{0, 0, 0, true, false}, {10000, 100, 100, true, true}, {10001, 101, 101, true, true}},
        // switched off: the next enabled sample only starts again
        {{0, 0, 0, true, false},
         {10000, 50, 50, false, false},
         {10000, 100, 100, true, false},
         {20000, 200, 200, true, true}},
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        GrowthThrottle throttle;
        for (std::size_t s = 0; s < runs[r].size(); ++s) {
            const Sample& sample = runs[r][s];
            EXPECT_EQ(throttle.Update(sample.time, sample.first, sample.second, sample.enabled), sample.expected)
                << "run " << r << ", sample " << s;
        }
    }
}

} // namespace GrowthThrottleTests
} // namespace Veltor
