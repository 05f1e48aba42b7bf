/*
 * Measures how far clients run ahead of each other and turns that into speed factors. Reset sets
 * the frame time and the clients, RecordFrame notes arrivals by the clock, and SpeedFactors works
 * on the collected history. A manual clock makes the times exact.
 */
#include "Veltor.Game/Hosting/FrameLatencyTracker.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace FrameLatencyTrackerTests {

TEST(FrameLatencyTrackerTest, MedianOfOddAndEvenCounts) {
    struct Case {
        std::vector<int64_t> Values;
        int64_t Median;
    };
    // An even count takes the mean of the two middle values, cut towards zero: 2 and 3 give 2, and
    // -3 and -2 give -2.
    for (Case c : {Case{{3, 1, 2}, 2}, Case{{4, 1, 3, 2}, 2}, Case{{-3, -2}, -2}, Case{{7}, 7}})
        EXPECT_EQ(FrameLatencyTracker::Median(c.Values), c.Median);
    std::vector<int64_t> none;
    EXPECT_THROW(FrameLatencyTracker::Median(none), IndexOutOfRangeError);
}

TEST(FrameLatencyTrackerTest, ClientsAheadOfTheReferenceGetFactorsUpToOnePointOne) {
    ManualMillisecondClock clock;
    FrameLatencyTracker tracker(clock);
    const int32_t clients[] = {1, 2};
    tracker.Reset(40, clients); // 25 frames a second
    // Client 2 sends 100 ms before client 1 each round.
    for (int round = 0; round < 21; ++round) {
        EXPECT_FALSE(tracker.RecordFrame(2));
        clock.Advance(100);
        // Client 1 is the reference, and its frame closes the round.
        EXPECT_TRUE(tracker.RecordFrame(1));
    }
    EXPECT_EQ(tracker.History(2).size(), FrameLatencyTracker::HistoryLength);
    EXPECT_EQ(tracker.History(2).front(), 100);

    const auto factors = tracker.SpeedFactors();
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_EQ(factors[0].first, 1);
    EXPECT_FLOAT_EQ(factors[0].second, 1.0f);
    EXPECT_EQ(factors[1].first, 2);
    // A lead of 100 ms reaches the upper bound, while the reference itself stays at 1.
    EXPECT_FLOAT_EQ(factors[1].second, 1.1f);
    // At most once a second.
    EXPECT_TRUE(tracker.SpeedFactors().empty());

    tracker.RemoveClient(1);
    // Losing the reference passes the role to the remaining client.
    EXPECT_EQ(tracker.ReferenceClient(), 2);
}

TEST(FrameLatencyTrackerTest, NothingBeforeEveryClientHasASample) {
    ManualMillisecondClock clock;
    FrameLatencyTracker tracker(clock);
    const int32_t clients[] = {1, 2};
    tracker.Reset(40, clients);
    tracker.RecordFrame(1);
    // Two seconds rule out the once-a-second limit; the result is empty because client 2 has sent
    // nothing.
    clock.Advance(2000);
    EXPECT_TRUE(tracker.SpeedFactors().empty());
    EXPECT_THROW(tracker.Reset(0, clients), DivideByZeroError);
    EXPECT_THROW(tracker.Reset(40, {}), ArgumentError);
}

} // namespace FrameLatencyTrackerTests
} // namespace Veltor
