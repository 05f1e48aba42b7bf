/*
 * Checks how a number of card tiles is laid out on a screen around exclusion zones, and how a
 * repeated layout request is skipped. The zones are tested first, as a sequence of the enabled
 * ones, then the layout that grows them and places tiles in regular columns or in compact columns
 * and rows. The helpers for a row's free span and for shrinking a rectangle are also called
 * directly. Last comes the tracker, which compares a request with the one applied before.
 */
#include "Veltor.Mods.Common/UI/Layout/CardAreaLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZones.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutRequestTracker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Veltor::Common {
namespace CardAreaLayoutTests {

// At scale 1: spacing 8, small unit 6, tiles 60 x 48 (regular) or 64 x 64.
const DisplayMetrics Regular({1000, 700}, {1000, 700}, {});
const DisplayMetrics Compact({500, 400}, {500, 400}, {});

ExclusionZone On(IntRect r) { return {r, true}; }

// The sequence is taken by reference, so repeated calls walk the same object and show that a pass
// leaves it ready for another.
std::vector<IntRect> Collect(EnabledZoneSequence& zones) {
    std::vector<IntRect> rects;
    for (const ExclusionZone& zone : zones) rects.push_back(zone.Rect());
    return rects;
}

TEST(ExclusionZonesTest, EnabledZonesInOrderOnEveryPass) {
    // The first and third zones are default made and so disabled. The sequence must step over
    // these gaps and keep the order of the other two.
    const ExclusionZones some({}, On({1, 1, 1, 1}), {}, On({4, 4, 4, 4}));
    EnabledZoneSequence enabled = some.Enabled();
    const std::vector<IntRect> expected{{1, 1, 1, 1}, {4, 4, 4, 4}};
    EXPECT_EQ(Collect(enabled), expected);
    EXPECT_EQ(Collect(enabled), expected);
    std::vector<IntRect> elsewhere;
    // The thread is joined before its result is read, so the vector is never touched by two
    // threads at once.
    std::thread([&] { elsewhere = Collect(enabled); }).join();
    EXPECT_EQ(elsewhere, expected);
    EXPECT_THROW(enabled.Reset(), NotSupportedError);

    EnabledZoneSequence none = ExclusionZones().Enabled();
    auto it = none.begin();
    EXPECT_TRUE(it == none.end());
    // Advancing past the end must be harmless and stay at the end.
    ++it;
    EXPECT_TRUE(it == none.end());
    EXPECT_FALSE(none.MoveNext());

    // A disabled zone hides its rectangle, so two of them are equal whatever they were made with.
    EXPECT_EQ(ExclusionZone({1, 2, 3, 4}, false).Rect(), IntRect());
    EXPECT_EQ(ExclusionZone({1, 2, 3, 4}, false), ExclusionZone({5, 6, 7, 8}, false));
    // The width is end minus start, 3 - 5 = -2, and is not cut off at zero.
    EXPECT_EQ(CardRowSpan(5, 3).Width(), -2);
    // Growing by 8 moves the corner out by 8 and adds 16 to each size: 10 - 8 = 2, 20 - 8 = 12, 30
    // + 16 = 46, 40 + 16 = 56.
    EXPECT_EQ(CardAreaLayout::ZoneGrow{8}(On({10, 20, 30, 40})), IntRect(2, 12, 46, 56));
}

TEST(CardAreaLayoutTest, EmptyOffTooManyAndBadCounts) {
    for (const DisplayMetrics* geometry : {&Regular, &Compact}) {
        const CardAreaLayout none = CardAreaLayout::CardRectFor(true, *geometry, 0, {});
        EXPECT_TRUE(none.IsComplete());
        EXPECT_TRUE(none.IsActive());
        EXPECT_TRUE(none.Tiles().empty());
        EXPECT_EQ(none.Mode(), geometry == &Regular ? 1 : 2);

        // Far more than fits: the regular area of 984 x 684 holds 15 columns of 12 tiles. A layout
        // that cannot take the full count gives no tiles instead of a part of them, but still
        // reports its area and spacing.
        const CardAreaLayout many = CardAreaLayout::CardRectFor(true, *geometry, 5000, {});
        EXPECT_FALSE(many.IsComplete());
        EXPECT_FALSE(many.IsActive());
        EXPECT_TRUE(many.Tiles().empty());
        // The area keeps 8 points from the inset bounds.
        EXPECT_EQ(many.Area(), IntRect(8, 8, geometry->PixelWidth() - 16, geometry->PixelHeight() - 16));
        EXPECT_EQ(many.Spacing(), 8);
        EXPECT_EQ(many.SmallUnit(), 6);
    }
    const CardAreaLayout off = CardAreaLayout::CardRectFor(false, Regular, 3, {});
    EXPECT_EQ(off.Mode(), 0);
    // A layout that is switched off counts as complete, as nothing is left to place, but not as
    // active.
    EXPECT_TRUE(off.IsComplete());
    EXPECT_FALSE(off.IsActive());
    EXPECT_EQ(off.Area(), IntRect());
    EXPECT_EQ(off.TileSize(), Int2Pair(0, 0));
    try {
        CardAreaLayout::CardRectFor(true, Regular, -1, {});
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "count");
    }
    // The width of 10 cannot lose 8 on both sides, so it becomes 0 at the middle, x = 5. The
    // height can: 30 - 16 = 14, starting at 8.
    EXPECT_EQ(CardAreaLayout::ShrinkRect({0, 0, 10, 30}, 8), IntRect(5, 8, 0, 14));
}

TEST(CardAreaLayoutTest, TilesKeepClearOfTheGrownZones) {
    struct Case {
        const char* name;
        const DisplayMetrics* geometry;
        int32_t count;
        ExclusionZones zones;
        std::vector<IntRect> tiles;
    };
    // Compact tiles step by 64 + 6 = 70. With a zone from x = 250, growing it puts its edge at
    // 242, so the tiles start at 242 - 64 = 178. The lowest sits at 392 - 64 = 328 and the next at
    // 258. In the row case the edge is 300 - 8 = 292, which gives 228 and then 158.
    const Case cases[] = {
        {"regular columns from the top, 6 apart", &Regular, 3, {}, {{8, 8, 60, 48}, {8, 62, 60, 48}, {8, 116, 60, 48}}},
        // The zone grown by 8 meets the second cell: the column ends and the
        // next starts at the top.
        {"regular column ended",
         &Regular,
         3,
         {{}, On({8, 113, 10, 2}), {}, {}},
         {{8, 8, 60, 48}, {74, 8, 60, 48}, {74, 62, 60, 48}}},
        {"compact columns left of the first zone, from the bottom",
         &Compact,
         2,
         {On({250, 0, 250, 400}), {}, {}, {}},
         {{178, 328, 64, 64}, {178, 258, 64, 64}}},
        // A blocked cell is skipped; the cells above it are still tried.
        {"compact cell skipped",
         &Compact,
         3,
         {On({250, 0, 250, 400}), On({200, 280, 4, 4}), {}, {}},
         {{178, 328, 64, 64}, {178, 188, 64, 64}, {178, 118, 64, 64}}},
        {"compact rows from the right end of the free span",
         &Compact,
         2,
         {{}, On({300, 300, 200, 100}), {}, {}},
         {{228, 328, 64, 64}, {158, 328, 64, 64}}},
        // The two lowest rows are covered: the first tile goes in the third.
        {"compact covered rows", &Compact, 1, {{}, On({0, 300, 500, 100}), {}, {}}, {{428, 188, 64, 64}}},
    };
    for (const Case& c : cases) {
        const CardAreaLayout layout = CardAreaLayout::CardRectFor(true, *c.geometry, c.count, c.zones);
        EXPECT_TRUE(layout.IsComplete()) << c.name;
        EXPECT_EQ(layout.Tiles(), c.tiles) << c.name;
    }
}

TEST(CardAreaLayoutTest, FreeSpanReachesFurthestRight) {
    const IntRect row(0, 0, 100, 10);
    const std::vector<IntRect> gaps{{20, 0, 10, 10}, {60, 5, 30, 10}, {0, 50, 100, 5}};
    // The third gap lies below the row and does not count, while the second only partly overlaps
    // it and still does. That leaves 0 to 20, 30 to 60 and 90 to 100. A width of 10 just fits the
    // last, 15 falls back to the middle one, and 40 fits nowhere and gives an empty span.
    EXPECT_EQ(CardAreaLayout::FreeSpanOfRow(row, 10, gaps), CardRowSpan(90, 100));
    EXPECT_EQ(CardAreaLayout::FreeSpanOfRow(row, 15, gaps), CardRowSpan(30, 60));
    EXPECT_EQ(CardAreaLayout::FreeSpanOfRow(row, 40, gaps), CardRowSpan(0, 0));
    EXPECT_EQ(CardAreaLayout::FreeSpanOfRow(row, 10, {{-5, 0, 200, 10}}), CardRowSpan(0, 0));
}

TEST(LayoutRequestTrackerTest, AppliesOnlyWhenAnInputChanged) {
    LayoutRequestTracker tracker;
    int applied = 0;
    const auto apply = [&](const LayoutRequest& request) {
        ++applied;
        EXPECT_EQ(request.Value(), 7);
    };
    const ExclusionZones zones(On({1, 2, 3, 4}), {}, {}, {});
    EXPECT_TRUE(TryApplyLayoutRequest(tracker, LayoutRequest({500, 400}, Compact, 7, zones), apply));
    EXPECT_FALSE(TryApplyLayoutRequest(tracker, LayoutRequest({500, 400}, Compact, 7, zones), apply));
    EXPECT_EQ(applied, 1);
    // The same rectangle in the fourth place instead of the first. Zones compare by position, so
    // this counts as a change.
    const ExclusionZones moved({}, {}, {}, On({1, 2, 3, 4}));
    EXPECT_TRUE(TryApplyLayoutRequest(tracker, LayoutRequest({500, 400}, Compact, 7, moved), apply));
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(tracker.Last().Zones(), moved);
    try {
        // The value 8 makes the request differ from the last one, so the empty function would be
        // needed and is refused by name.
        TryApplyLayoutRequest(tracker, LayoutRequest({500, 400}, Compact, 8, zones), {});
        ADD_FAILURE();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "apply");
    }
}

} // namespace CardAreaLayoutTests
} // namespace Veltor::Common
