/*
 * A clock that is set by hand and the steady system clock are both read through the same const
 * interface.
 */
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MillisecondClockTests {

TEST(MillisecondClock, ManualClockMovesOnlyWhenTold) {
    ManualMillisecondClock clock(1000);
    const MillisecondClock& asClock = clock;
    EXPECT_EQ(asClock.NowMilliseconds(), 1000);
    clock.Advance(250);
    EXPECT_EQ(asClock.NowMilliseconds(), 1250);
    // Set may move the manual clock backwards, here from 1250 to 5.
    clock.Set(5);
    EXPECT_EQ(asClock.NowMilliseconds(), 5);
}

TEST(MillisecondClock, SteadyClockDoesNotGoBack) {
    const MillisecondClock& steady = MillisecondClock::Steady();
    int64_t first = steady.NowMilliseconds();
    // Equality is allowed because both reads can fall within the same millisecond.
    EXPECT_GE(steady.NowMilliseconds(), first);
}

} // namespace MillisecondClockTests
} // namespace Veltor
