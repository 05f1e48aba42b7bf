#include "Veltor.Game/Network/PeriodicTimer.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace PeriodicTimerTests {

TEST(PeriodicTimerTest, IsDueOnceAWholeIntervalHasPassedAndNeverAtIntervalZero) {
    int32_t interval = 40;
    PeriodicTimer timer([&] { return interval; }, 1000);
    EXPECT_FALSE(timer.IsDue(1039));
    EXPECT_TRUE(timer.IsDue(1040));
    interval = 0;
    EXPECT_FALSE(timer.IsDue(5000));
    EXPECT_THROW(timer.Advance(5000), DivideByZeroError);
    EXPECT_THROW(PeriodicTimer(nullptr, 0), ArgumentNullError);
}

TEST(PeriodicTimerTest, AdvancesOneIntervalOrSkipsABacklogInWholeIntervals) {
    int32_t interval = 40;
    PeriodicTimer timer([&] { return interval; }, 0);
    timer.Advance(100); // 80 ms of whole intervals behind: one step
    EXPECT_EQ(timer.Time(), 40);
    timer.Advance(339); // 299 behind: 7 whole intervals = 280 >= 250, skipped
    EXPECT_EQ(timer.Time(), 320);
    timer.SetTime(0);
    timer.Advance(10); // not yet due: still one interval
    EXPECT_EQ(timer.Time(), 40);
}

} // namespace PeriodicTimerTests
} // namespace Veltor
