/*
 * Checks the curved line item both as geometry and as a drawing: the points it samples are
 * compared with the polyline it sends to the world drawer, while the screen drawer stays unused.
 * Copies made by offsetting are read back through their accessors, and a segment count of zero is
 * tried as the empty case.
 */
#include "Veltor.Mods.Common/DrawItems/ArcDrawItem.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ArcDrawItemTests {

TEST(ArcDrawItem, RunsFromStartToEndOverALiftedMiddle) {
    // 16 segments need 17 points because both ends are included. Point 8 is therefore the exact
    // middle, at 1600 * 8 / 16 = 800 along X.
    const ArcDrawItem arc({0, 0, 0}, {1600, 0, 0}, 3, TurnAngle(64), WorldLength(43), 16, ArgbColor(0x80FF0000u));
    const std::vector<Int3Position> points = arc.WorldPoints();
    ASSERT_EQ(points.size(), 17u);
    EXPECT_EQ(points.front(), Int3Position(0, 0, 0));
    EXPECT_EQ(points.back(), Int3Position(1600, 0, 0));
    EXPECT_EQ(points[8].X, 800);
    EXPECT_GT(points[8].Z, points[4].Z) << "highest half way";
    EXPECT_EQ(points[4].Z, points[12].Z) << "a symmetric arc";

    Veltor::Testing::PlainDrawView view{{}, 2.0f};
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
    arc.Draw(view, world, screen);
    ASSERT_EQ(world.calls.size(), 1u);
    EXPECT_EQ(world.calls[0].Kind, "polyline");
    EXPECT_EQ(world.calls[0].Colour.Argb, 0x80FF0000u);
    // The width of 43 is multiplied by the view's factor of 2.0, giving 86 in the recorded call.
    EXPECT_EQ(world.calls[0].Width, 86.0f);
    ASSERT_EQ(world.calls[0].Points.size(), 17u);
    EXPECT_EQ(world.calls[0].Points[8], view.ScreenPositionWithDepth(points[8]));
    EXPECT_TRUE(screen.calls.empty());
}

TEST(ArcDrawItem, NoSegmentsDrawNothingAndCopiesKeepTheShape) {
    const ArcDrawItem none({0, 0, 0}, {100, 0, 0}, 0, TurnAngle(64), WorldLength(1), 0, ArgbColor(0xFFFFFFFFu));
    Veltor::Testing::PlainDrawView view;
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
    // Zero segments is accepted as input and ends without a drawing call.
    none.Draw(view, world, screen);
    EXPECT_TRUE(world.calls.empty());

    const ArcDrawItem arc({0, 0, 0}, {100, 0, 0}, 1, TurnAngle(32), WorldLength(5), 4, ArgbColor(0xFF00FF00u));
    const auto moved = std::dynamic_pointer_cast<const ArcDrawItem>(arc.OffsetBy({10, 20, 30}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Start(), Int3Position(10, 20, 30));
    EXPECT_EQ(moved->End(), Int3Position(110, 20, 30));
    EXPECT_EQ(moved->Segments(), 4);
    EXPECT_EQ(arc.WithZOffset(9)->ZOffset(), 9);
}

} // namespace ArcDrawItemTests
} // namespace Veltor::Common
