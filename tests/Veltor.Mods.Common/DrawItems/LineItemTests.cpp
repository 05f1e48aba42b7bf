/*
 * Checks three line-like overlay items: a segment drawn as a line or a flat band, a gradient line
 * and a polygon outline. Each test draws an item into the recording drawers and compares the
 * complete list of calls with an expected one, so an extra call fails as surely as a wrong one.
 * Segments are expected in projected world positions with depth, the other two in view pixels with
 * depth 0. The copy tests then check what moving an item or changing its depth offset carries
 * over.
 */
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"

#include "Veltor.Game/Support/Errors.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LineItemTests {

using Testing::DrawCall;

constexpr ArgbColor Red{0xFFFF0000u};
constexpr ArgbColor Blue{0x800000FFu};

// Projects through a default view, so the expected points rely on the fixture's corner and scale
// having no part in this projection.
Float3Vector At(Int3Position p) { return Veltor::Testing::PlainDrawView().ScreenPositionWithDepth(p); }

struct LineItemTest : ::testing::Test {
    // Returns world calls first, then screen calls. The drawers are not cleared, so a second draw
    // in the same test also returns the earlier calls unless the test clears them.
    std::vector<DrawCall> Drawn(const OverlayDrawItem& item) {
        item.Draw(view, world, screen);
        std::vector<DrawCall> calls = world.calls;
        for (const DrawCall& c : screen.calls) calls.push_back(c);
        return calls;
    }
    // For items that must leave the screen drawer alone; use Drawn where that does not matter.
    std::vector<DrawCall> WorldCalls(const OverlayDrawItem& item) {
        item.Draw(view, world, screen);
        EXPECT_TRUE(screen.calls.empty());
        return world.calls;
    }

    // Two pass pixels per world unit along X; view pixels start at (10, 20).
    Veltor::Testing::PlainDrawView view{{10, 20}, 2.0f};
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
};

TEST_F(LineItemTest, AZeroSegmentDrawsNothingInEitherMode) {
    // Mode 7 is neither the line nor the band mode, so the zero vector has to be caught whatever
    // the mode.
    for (int32_t mode : {0, 1, 7}) {
        SegmentItem item({5, 5, 5}, Int3Offset::Zero, mode, 100, Red, 0);
        EXPECT_TRUE(Drawn(item).empty()) << "mode " << mode;
    }
}

TEST_F(LineItemTest, ABandHasHalfItsWidthOnEachSideOfTheVector) {
    struct Case {
        Int3Offset Vector;
        int32_t Width;
        Int3Offset HalfWidth;
    };
    // The half width is the vector turned a quarter and scaled to half the width: {0, 300, 0} with
    // width 100 gives {-50, 0, 0}. A width of 0 still yields a quad, folded onto the vector.
    for (Case c : {Case{{1024, 0, 0}, 512, {0, 256, 0}}, Case{{0, 300, 0}, 100, {-50, 0, 0}},
                   Case{{1024, 0, 0}, 0, {0, 0, 0}}}) {
        world.calls.clear();
        Int3Position a{100, 200, 0};
        SegmentItem band(a, c.Vector, SegmentItem::BandMode, c.Width, Red, 3);
        // The corners go round the band, along one end and back along the other; another order
        // would make the sides cross.
        std::vector<DrawCall> expected{
            {"quad",
             {At(a - c.HalfWidth), At(a + c.HalfWidth), At(a + c.HalfWidth + c.Vector), At(a - c.HalfWidth + c.Vector)},
             0,
             Red,
             Red}};
        EXPECT_EQ(WorldCalls(band), expected) << c.Width;
    }
}

TEST_F(LineItemTest, ALineSegmentProjectsItsWidthAlongX) {
    for (int32_t width : {0, 5}) {
        world.calls.clear();
        SegmentItem line({1, 2, 3}, {10, 0, 4}, 0, width, Blue, 0);
        // The far end is position plus vector, and the width is scaled by the view's 2, so 5
        // becomes 10. A width of 0 still makes a call.
        std::vector<DrawCall> expected{
            {"line", {At({1, 2, 3}), At({11, 2, 7})}, 2.0f * static_cast<float>(width), Blue, Blue}};
        EXPECT_EQ(WorldCalls(line), expected);
    }
}

TEST_F(LineItemTest, SegmentCopiesMoveTheAnchorAndKeepTheirDepthOffset) {
    auto item = std::make_shared<SegmentItem>(Int3Position{1, 2, 3}, Int3Offset{4, 5, 6}, 1, 7, Red, 9);
    auto moved = std::dynamic_pointer_cast<const SegmentItem>(item->OffsetBy({10, 20, 30}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Position(), (Int3Position{11, 22, 33}));
    EXPECT_EQ(moved->Vector(), (Int3Offset{4, 5, 6}));
    EXPECT_EQ(item->Position(), (Int3Position{1, 2, 3}));
    auto deeper = item->WithZOffset(5);
    // A new object comes back even though its depth offset stays at 9.
    EXPECT_NE(deeper, item->Self());
    EXPECT_EQ(deeper->ZOffset(), 9) << "the argument is ignored";
    EXPECT_TRUE(item->Marked());
    EXPECT_EQ(item->AsMarked(), item->Self());
    EXPECT_EQ(item->PrepareRender(view)->ScreenBounds(view), IntRect::Empty);
}

TEST_F(LineItemTest, AGradientLineRunsInViewPixelsBetweenItsColours) {
    auto two = std::make_shared<GradientLineItem>(Int3Position{10, 30, 5}, Int3Position{40, 50, 0}, 1.5f, Red, Blue);
    // The view's corner is subtracted and height lifts a point up the screen: y is 30 - 5 - 20 = 5
    // for the start and 50 - 0 - 20 = 30 for the end. The width of 1.5 is passed on unscaled.
    std::vector<DrawCall> expected{{"gradient", {{0, 5, 0}, {30, 30, 0}}, 1.5f, Red, Blue}};
    EXPECT_EQ(Drawn(*two), expected);
    // The constructor with one colour uses it for both ends.
    GradientLineItem one({0, 0, 0}, {1, 1, 0}, 1, Blue);
    EXPECT_EQ(one.StartColour(), one.EndColour());

    auto moved = std::dynamic_pointer_cast<const GradientLineItem>(two->OffsetBy({1, 1, 1}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Position(), (Int3Position{11, 31, 6}));
    EXPECT_EQ(moved->End(), (Int3Position{41, 51, 1}));
    EXPECT_EQ(moved->ZOffset(), 0);
}

TEST_F(LineItemTest, APolygonOutlineIsClosedInViewPixels) {
    PolygonOutlineItem item(std::vector<Int3Position>{{10, 20, 0}, {30, 20, 0}, {30, 40, 10}}, {0, 0, 0}, 2, Red);
    // The third point shows the height at work: 40 - 10 - 20 = 10. The first point is not repeated
    // at the end, as closing the shape is left to the polygon call.
    std::vector<DrawCall> expected{{"polygon", {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}}, 2.0f, Red, Red}};
    EXPECT_EQ(Drawn(item), expected);

    screen.calls.clear();
    PolygonOutlineItem empty(std::vector<Int3Position>{}, {0, 0, 0}, 1, Red);
    std::vector<DrawCall> none{{"polygon", {}, 1.0f, Red, Red}};
    EXPECT_EQ(Drawn(empty), none) << "an empty list reaches the drawer as it is";
    // A missing list is an error, unlike an empty one.
    EXPECT_THROW(PolygonOutlineItem(std::shared_ptr<const std::vector<Int3Position>>(), {}, 1, Red),
                 NullReferenceError);
}

TEST_F(LineItemTest, MovingAPolygonOutlineBuildsANewList) {
    auto item = std::make_shared<PolygonOutlineItem>(std::vector<Int3Position>{{1, 1, 1}, {2, 2, 2}},
                                                     Int3Position{5, 5, 5}, 1, Red);
    auto original = item->PointList();
    auto moved = std::dynamic_pointer_cast<const PolygonOutlineItem>(item->OffsetBy({10, 0, -1}));
    ASSERT_NE(moved, nullptr);
    // The list is held by pointer, so moving its points in place would also shift the original
    // item.
    EXPECT_NE(moved->PointList(), original);
    EXPECT_EQ(*original, (std::vector<Int3Position>{{1, 1, 1}, {2, 2, 2}}));
    EXPECT_EQ(*moved->PointList(), (std::vector<Int3Position>{{11, 1, 0}, {12, 2, 1}}));
    EXPECT_EQ(moved->Position(), (Int3Position{15, 5, 4}));
    auto deeper = std::dynamic_pointer_cast<const PolygonOutlineItem>(item->WithZOffset(4));
    ASSERT_NE(deeper, nullptr);
    // The requested 4 is dropped; the outline stays at depth offset 0.
    EXPECT_EQ(deeper->ZOffset(), 0);
}

} // namespace LineItemTests
} // namespace Veltor::Common
