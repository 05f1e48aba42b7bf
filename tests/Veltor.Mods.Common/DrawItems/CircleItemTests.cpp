/*
 * Checks the round overlay items: dashed range circles, markers, and a sweep of fading lines
 * inside a range circle. Expected points are found by rotating an offset around a common centre
 * and projecting it with the same view the item draws into. Angles are in units of 1024 to a full
 * turn, so a circle of 32 parts advances by 32 units each time. Where an item has a contrast line
 * and a main line, the contrast line is recorded first, which is why many indices go up in twos.
 * The last test compares how the three kinds copy themselves.
 */
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/DrawItems/SweepCircleItem.h"

#include "Veltor.Game/Primitives/IntRotation.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CircleItemTests {

constexpr ArgbColor Main{0xC8FF0000u};
constexpr ArgbColor Contrast{0x40000000u};
constexpr Int3Position Centre{1000, 2000, 0};

struct CircleItemTest : ::testing::Test {
    // The point at the angle and distance from the centre, in view pixels.
    Float3Vector Around(TurnAngle angle, int32_t distance) const {
        return OverlayDrawItem::ViewPoint(view,
                                          Centre + Int3Offset(distance, 0, 0).Rotate(IntRotation::FromYaw(angle)));
    }
    Float3Vector View(Int3Position p) const { return OverlayDrawItem::ViewPoint(view, p); }

    Veltor::Testing::PlainDrawView view{{100, 200}, 1.0f};
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
};

TEST_F(CircleItemTest, DashesCoverThreeQuartersOfEachThirtySecond) {
    RangeCircleItem item(Centre, 4096, 0, Main, 2.0f, Contrast, 4.0f);
    item.Draw(view, world, screen);
    // 32 dashes in two passes give 64 calls. Each dash covers 24 of its 32 units and leaves a gap
    // of 8: dash 1, for example, runs from 32 to 56 and dash 2 starts at 64.
    ASSERT_EQ(screen.calls.size(), 64u);
    EXPECT_TRUE(world.calls.empty());
    for (int32_t i = 0; i < 32; ++i) {
        const auto& under = screen.calls[static_cast<std::size_t>(2 * i)];
        const auto& over = screen.calls[static_cast<std::size_t>(2 * i + 1)];
        std::vector<Float3Vector> dash{Around(TurnAngle(32 * i), 4096), Around(TurnAngle(32 * i + 24), 4096)};
        EXPECT_EQ(under, (Testing::DrawCall{"line", dash, 4.0f, Contrast, Contrast})) << i;
        EXPECT_EQ(over, (Testing::DrawCall{"line", dash, 2.0f, Main, Main})) << i;
    }
    EXPECT_EQ(screen.calls[0].Points[0], View(Centre + Int3Offset(4096, 0, 0)));
}

TEST_F(CircleItemTest, APassWithoutWidthIsLeftOut) {
    struct Case {
        float Width;
        float ContrastWidth;
        size_t Lines;
        ArgbColor First;
    };
    // Zero and negative widths both switch a pass off. With a single pass left, the 32 calls share
    // one colour, so index 5 is as good as another; the colour of the empty cases is not looked
    // at.
    for (Case c : {Case{0, 0, 0, {}}, Case{0, 1, 32, Contrast}, Case{1, 0, 32, Main}, Case{-1, -1, 0, {}}}) {
        screen.calls.clear();
        RangeCircleItem(Centre, 100, 0, Main, c.Width, Contrast, c.ContrastWidth).Draw(view, world, screen);
        ASSERT_EQ(screen.calls.size(), c.Lines) << c.Width << " " << c.ContrastWidth;
        if (c.Lines > 0) {
            EXPECT_EQ(screen.calls[5].Colour, c.First);
        }
    }
}

TEST_F(CircleItemTest, MarkersAreSquaresOrThirtyTwoLineCircles) {
    // The size is half the side of the square: 5 around (10, 20) gives the corners (5, 15) and
    // (15, 25). The line width of 1 plays no part, and the fill is recorded with width 0.
    MarkerItem({10, 20, 0}, 5, 1, Main, true).Draw(view, world, screen);
    EXPECT_EQ(screen.calls,
              (std::vector<Testing::DrawCall>{{"fill", {View({5, 15, 0}), View({15, 25, 0})}, 0, Main, Main}}));

    screen.calls.clear();
    MarkerItem(Centre, 1024, 3, Main, false).Draw(view, world, screen);
    ASSERT_EQ(screen.calls.size(), 32u);
    EXPECT_EQ(screen.calls[0].Points,
              (std::vector<Float3Vector>{Around(TurnAngle(992), 1024), View(Centre + Int3Offset(1024, 0, 0))}))
        << "the last point closes onto the first";
    for (int32_t k = 1; k < 32; ++k)
        EXPECT_EQ(screen.calls[static_cast<std::size_t>(k)].Points[1], Around(TurnAngle(32 * k), 1024)) << k;
    EXPECT_EQ(screen.calls[3].Width, 3.0f);

    screen.calls.clear();
    // A size of zero is not treated as empty: the 32 lines are still sent, with both ends at the
    // centre.
    MarkerItem(Centre, 0, 1, Main, false).Draw(view, world, screen);
    ASSERT_EQ(screen.calls.size(), 32u);
    for (const auto& call : screen.calls)
        EXPECT_EQ(call.Points, (std::vector<Float3Vector>{View(Centre), View(Centre)}));
}

TEST_F(CircleItemTest, SweepLinesFadeFromTheNewest) {
    SweepCircleItem(Centre, 1024, 4, 0, TurnAngle(0), Main, 2.0f, Contrast, 3.0f, 0).Draw(view, world, screen);
    ASSERT_EQ(screen.calls.size(), 8u + 64u) << "two passes per line, then the circle";
    // The main colour's alpha, 0xC8 = 200, falls by a quarter with each older line. The contrast
    // pass takes these same values in place of its own alpha, so both passes fade together.
    const int32_t alphas[] = {200, 150, 100, 50};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.calls[2 * i].Colour, ArgbColor::FromArgb(alphas[i], Contrast)) << i;
        EXPECT_EQ(screen.calls[2 * i].Width, 3.0f);
        EXPECT_EQ(screen.calls[2 * i + 1].Colour, ArgbColor::FromArgb(alphas[i], Main)) << i;
        EXPECT_EQ(screen.calls[2 * i].Points[0], View(Centre));
    }
    // Four lines of two passes fill indices 0 to 7, so index 8 is the first dash of the
    // surrounding circle.
    EXPECT_EQ(screen.calls[8].Colour, Contrast) << "the circle keeps its own colours";

    screen.calls.clear();
    SweepCircleItem(Centre, 1024, 0, 0, TurnAngle(0), Main, 2.0f, Contrast, 3.0f, 0).Draw(view, world, screen);
    EXPECT_EQ(screen.calls.size(), 64u) << "no lines: only the circle";
}

TEST_F(CircleItemTest, TheFanTrailsAgainstTheTurn) {
    // Fan lines are one angle unit apart, and the large radius keeps such near angles at distinct
    // points on the screen.
    const int32_t radius = 1 << 20;
    auto endOfLine = [&](int32_t turn, std::size_t line) {
        screen.calls.clear();
        SweepCircleItem(Centre, radius, 3, turn, TurnAngle(100), Main, 1, Contrast, 1, 0).Draw(view, world, screen);
        return screen.calls[2 * line].Points[1];
    };
    auto at = [&](int32_t angle) {
        TurnAngle a(angle);
        // Cos and Sin are scaled by 1024, so the radius is multiplied in before dividing to keep
        // precision. The largest product is 1024 * 2^20 = 2^30, which still fits a signed 32-bit
        // integer.
        return View(Centre + Int3Offset(a.Cos(), a.Sin(), 0) * radius / 1024);
    };
    EXPECT_EQ(endOfLine(512, 0), at(100));
    // A turn of up to half a circle, 512, counts as positive and puts older lines at 99 and 98.
    // From 513 on, the shorter way round is negative, and they lie at 101 and 102.
    EXPECT_EQ(endOfLine(512, 2), at(98)) << "turning the positive way, older lines lie at smaller angles";
    EXPECT_EQ(endOfLine(513, 2), at(102));
    // Shows that the two directions give different points, without which the checks above could
    // not tell them apart.
    EXPECT_NE(at(98), at(102));
}

TEST_F(CircleItemTest, CopiesFollowEachFamilysRule) {
    auto marker = std::make_shared<MarkerItem>(Centre, 4, 1, Main, false);
    auto range = std::make_shared<RangeCircleItem>(Centre, 4, 3, Main, 1.0f, Contrast, 1.0f);
    auto sweep = std::make_shared<SweepCircleItem>(Centre, 4, 2, 0, TurnAngle(5), Main, 1.0f, Contrast, 1.0f, 3);
    const Int3Offset by{1, 2, 3};
    for (RenderablePtr item : {RenderablePtr(marker), RenderablePtr(range), RenderablePtr(sweep)}) {
        RenderablePtr moved = item->OffsetBy(by);
        EXPECT_EQ(moved->Position(), Centre + by);
        // Moving must return another item and leave the original where it was, since the original
        // may still be in use.
        EXPECT_EQ(item->Position(), Centre);
        EXPECT_EQ(moved->ZOffset(), item->ZOffset());
        EXPECT_TRUE(moved->Marked());
    }
    // A marker has no z offset of its own and ignores the request. The other two return a copy
    // with the new value, and the range item itself still has its 3 afterwards.
    EXPECT_EQ(marker->WithZOffset(5)->ZOffset(), 0);
    EXPECT_EQ(range->WithZOffset(5)->ZOffset(), 5);
    EXPECT_EQ(sweep->WithZOffset(5)->ZOffset(), 5);
    EXPECT_EQ(range->ZOffset(), 3);
}

} // namespace CircleItemTests
} // namespace Veltor::Common
