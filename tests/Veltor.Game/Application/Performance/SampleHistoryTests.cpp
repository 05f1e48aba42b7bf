/*
 * Checks a fixed-size ring of samples: a value is gathered in Val, Tick stores it and clears Val,
 * and reading goes from the newest sample to the oldest. Once the ring is full, each tick drops
 * the oldest sample.
 */
#include "Veltor.Game/Application/Performance/SampleHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace SampleHistoryTests {

// Copies the samples in iteration order, so front() is the newest and back() the oldest.
std::vector<double> SamplesOf(const SampleHistory& h) {
    std::vector<double> out;
    for (double s : h.Samples()) out.push_back(s);
    return out;
}

TEST(SampleHistory, AFreshSeriesHoldsOneZero) {
    SampleHistory h("Render", ArgbColor::Red);
    EXPECT_EQ(h.Newest(), 0);
    EXPECT_EQ(h.Average(5), 0);
    EXPECT_EQ(SamplesOf(h), std::vector<double>{0});
    EXPECT_TRUE(h.AutoTick);
}

TEST(SampleHistory, TicksPushNewestFirstAndAverageTheNewest) {
    SampleHistory h("Tick", ArgbColor::Red);
    for (double v : {1.0, 2.0, 6.0}) {
        h.Val = v;
        h.Tick();
    }
    EXPECT_EQ(h.Val, 0);
    EXPECT_EQ(h.Newest(), 6);
    EXPECT_EQ(SamplesOf(h), (std::vector<double>{6, 2, 1, 0}));
    // (6 + 2) / 2; the 1 and the initial zero lie outside the two newest.
    EXPECT_EQ(h.Average(2), 4);
    EXPECT_EQ(h.Average(100), 9.0 / 4); // only the four valid samples
    EXPECT_EQ(h.Average(0), 0);
    EXPECT_EQ(h.Average(-3), 0);
}

TEST(SampleHistory, TheRingKeeps99Samples) {
    SampleHistory h("Ring", ArgbColor::Red);
    // 98 ticks and the initial zero fill the ring exactly, with nothing dropped yet.
    for (int i = 1; i <= 98; ++i) {
        h.Val = i;
        h.Tick();
    }
    EXPECT_EQ(SamplesOf(h).size(), 99u);
    EXPECT_EQ(SamplesOf(h).back(), 0); // the initial zero is still the oldest

    h.Val = 99;
    h.Tick(); // Head wraps to 0 and drops the initial zero
    EXPECT_EQ(h.Head(), 0);
    // Tail moves on by one to keep the count at 99, which makes the sample of the first tick the
    // oldest.
    EXPECT_EQ(h.Tail(), 1);
    EXPECT_EQ(h.Newest(), 99);
    std::vector<double> samples = SamplesOf(h);
    ASSERT_EQ(samples.size(), 99u);
    EXPECT_EQ(samples.front(), 99);
    EXPECT_EQ(samples.back(), 1);

    for (int i = 100; i <= 250; ++i) {
        h.Val = i;
        h.Tick();
    }
    samples = SamplesOf(h);
    ASSERT_EQ(samples.size(), 99u);
    EXPECT_EQ(samples.front(), 250);
    // 250 - 99 + 1 = 152.
    EXPECT_EQ(samples.back(), 152);
    EXPECT_EQ(h.Average(2), 249.5);

    h.Val = 7;
    h.Reset(); // one valid sample again: whatever slot 0 holds
    EXPECT_EQ(h.Val, 0);
    EXPECT_EQ(SamplesOf(h).size(), 1u);
}

} // namespace SampleHistoryTests
} // namespace Veltor
