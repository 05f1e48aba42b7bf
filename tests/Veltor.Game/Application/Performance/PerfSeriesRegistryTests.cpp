/*
 * Checks the registry that creates named series on first use, collects amounts into their running
 * totals and turns those totals into samples on each tick. Ticking and resetting go through all
 * series at once, though a series can opt out of the common tick.
 */
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace PerfSeriesRegistryTests {

TEST(PerfSeriesRegistry, TotalsBecomeSamplesOnTick) {
    PerfSeriesRegistry registry;
    registry.AddToPerfTotal("Render", 2.5);
    registry.AddToPerfTotal("Render", 1.5);
    registry.TickAll();
    // Both amounts, 2.5 + 1.5, end up in one sample, and the total starts again from 0.
    EXPECT_EQ(registry.Get("Render").Newest(), 4.0);
    EXPECT_EQ(registry.Get("Render").Val, 0);

    SampleHistory& manual = registry.Get("Manual");
    manual.AutoTick = false;
    registry.AddToPerfTotal("Manual", 1);
    registry.TickAll();
    registry.AddToPerfTotal("Manual", 2);
    registry.TickAll();
    EXPECT_EQ(manual.Val, 3); // left to its owner to tick
    EXPECT_EQ(manual.Newest(), 0);

    registry.AddToPerfTotal("Render", 9);
    registry.ResetAll();
    EXPECT_EQ(registry.Get("Render").Val, 0);
    // Three ticks had moved the head on; the reset takes it back to 1 and discards the pending 9.
    EXPECT_EQ(registry.Get("Render").Head(), 1);
}

TEST(PerfSeriesRegistry, ColoursAreHandedOutInTurn) {
    PerfSeriesRegistry registry;
    // Fifteen series share fourteen colours, so index 14 wraps to 0 and the next one to hand out
    // is 1.
    for (int i = 0; i < 15; ++i) registry.Get("series " + std::to_string(i));
    EXPECT_EQ(registry.Get("series 0").Colour, ArgbColor::Red);
    EXPECT_EQ(registry.Get("series 1").Colour, ArgbColor(0xFF008000));
    EXPECT_EQ(registry.Get("series 13").Colour, ArgbColor::CornflowerBlue);
    EXPECT_EQ(registry.Get("series 14").Colour, ArgbColor::Red); // the fifteenth starts over
    EXPECT_EQ(registry.NextColour(), 1);

    ASSERT_EQ(registry.Items().Count(), 15u); // listed in the order they were made
    EXPECT_EQ(registry.Items().At(3).first, "series 3");
    EXPECT_EQ(&registry.Get("series 3"), registry.Items().At(3).second.get());
}

} // namespace PerfSeriesRegistryTests
} // namespace Veltor
