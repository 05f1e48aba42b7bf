/*
 * Follows highlight markers tick by tick: how they shrink and spin, when they end, where their
 * sizes come from and which triangle they draw. The tests hold the handle that Add returns and
 * tick the list, then compare the marker's state with values worked out by hand. No world is
 * needed, since the list can be ticked by itself.
 */
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "Veltor.Mods.Common/Notices/TimedHighlightListConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Veltor::Common {
namespace TimedHighlightListTests {

// Gives a condition that accepts every marker, for tests in which the current position plays no
// part.
auto Always() {
    return [] { return true; };
}

TEST(TimedHighlightListTests, AMarkerShrinksToItsEndSizeAndSpins) {
    TimedHighlightList list;
    auto marker = list.Add(Always(), {10, 20, 0}, ArgbColor(0xFF00FF00u), 0);
    EXPECT_EQ(marker->Radius, 200);
    EXPECT_EQ(marker->Angle, 0.0f);
    std::vector<int32_t> sizes;
    float angle = 0.0f;
    for (int tick = 1; tick <= 60; ++tick) {
        list.Tick();
        sizes.push_back(marker->Radius);
        // The expected angle is built up by the same repeated float subtraction, so rounding
        // gathers in the same way as in the marker.
        angle -= 0.12f;
        EXPECT_FLOAT_EQ(marker->Angle, angle) << tick;
    }
    EXPECT_EQ(sizes[0], 196);
    EXPECT_EQ(sizes[1], 192);
    // The radius is 200 - 4 * tick until it meets the end size. Tick 46 gives 200 - 184 = 16; tick
    // 47 would give 12 and is held at 15.
    EXPECT_EQ(sizes[45], 16) << "tick 46";
    EXPECT_EQ(sizes[46], 15) << "tick 47";
    EXPECT_EQ(sizes[59], 15);
    EXPECT_EQ(marker->Ticks, 60);
    EXPECT_EQ(list.Markers().size(), 1u) << "a duration of 0 never ends by itself";
    list.Remove(marker.get());
    EXPECT_TRUE(list.Markers().empty());
}

TEST(TimedHighlightListTests, MarkersEndOnTheTickTheirDurationIsReached) {
    struct Case {
        int32_t duration;
        int ticks;
        bool kept;
    };
    // A duration of 3 survives two ticks and ends on the third, while a negative one such as -5
    // never runs out, just like 0.
    for (const Case c : {Case{1, 1, false}, Case{3, 2, true}, Case{3, 3, false}, Case{-5, 20, true}}) {
        TimedHighlightList list;
        auto marker = list.Add(Always(), {}, ArgbColor::Zero, c.duration);
        auto other = list.Add(Always(), {}, ArgbColor::Zero, 0);
        for (int i = 0; i < c.ticks; ++i) list.Tick();
        EXPECT_EQ(list.Markers().size(), c.kept ? 2u : 1u) << c.duration << " after " << c.ticks;
        EXPECT_EQ(list.Markers().back(), other) << "the markers are independent";
        if (!c.kept) {
            // The handle keeps the marker readable after the list has dropped it. With a duration
            // of 3 only two ticks shrink it, giving 200 - 8 = 192.
            EXPECT_EQ(marker->Radius, 200 - 4 * (c.ticks - 1)) << "the last tick does not shrink it";
        }
    }
}

TEST(TimedHighlightListTests, TheConfigurationGivesEachNewMarkerItsSizes) {
    TimedHighlightListConfig config;
    config.StartRadius = 30;
    config.EndRadius = 20;
    config.RadiusStep = 7;
    config.SpinStep = -1.0f;
    TimedHighlightList list(config);
    auto marker = list.Add(Always(), {}, ArgbColor::Zero, 0);
    config.StartRadius = 99; // later changes do not reach a marker already made
    list.Tick();
    list.Tick();
    EXPECT_EQ(marker->StartRadius, 30);
    // Two steps of 7 would take 30 to 23 and then 16, so the end size of 20 holds it. The spin
    // step is subtracted, so -1 turns the angle up to 2.
    EXPECT_EQ(marker->Radius, 20);
    EXPECT_FLOAT_EQ(marker->Angle, 2.0f);
}

TEST(TimedHighlightListTests, ThePointsAreAnEquilateralTriangleAroundTheCentre) {
    TimedHighlightList list;
    auto marker = list.Add(Always(), {}, ArgbColor::Zero, 0);
    list.Tick();
    std::vector<Float2Vector> points;
    for (Float2Vector p : marker->Points(100.0f, 50.0f)) points.push_back(p);
    ASSERT_EQ(points.size(), 3u);
    // After one tick the radius is 196 and the angle -0.12. X uses the sine and Y the cosine, so
    // an angle of 0 would put the first point straight along Y from the centre.
    EXPECT_FLOAT_EQ(points[0].X, 100.0f + 196.0f * static_cast<float>(std::sin(-0.12f)));
    EXPECT_FLOAT_EQ(points[0].Y, 50.0f + 196.0f * static_cast<float>(std::cos(-0.12f)));
    for (size_t k = 0; k < 3; ++k) {
        const Float2Vector a = points[k];
        const Float2Vector b = points[(k + 1) % 3];
        EXPECT_NEAR(std::hypot(a.X - 100.0f, a.Y - 50.0f), 196.0, 1e-3) << k;
        // The side of an equilateral triangle is its circumradius times the square root of 3, here
        // about 339.5.
        EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y), 196.0 * std::sqrt(3.0), 1e-2) << "120 degrees apart";
    }
}

} // namespace TimedHighlightListTests
} // namespace Veltor::Common
