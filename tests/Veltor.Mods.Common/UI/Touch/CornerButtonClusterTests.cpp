#include "Veltor.Mods.Common/UI/Touch/CornerButtonCluster.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Veltor::Common {
namespace CornerButtonClusterTests {

using Cluster = CornerButtonCluster;

// 1024 x 768 at one pixel per point: main 128, radius 112, satellites 56,
// margin 12, gap 8.
DisplayMetrics Plain() { return DisplayMetrics({1024, 768}, {1024, 768}, {}); }

TEST(CornerButtonClusterTest, SizeChoicesAndRebuilds) {
    struct Case {
        int32_t Choice;
        int32_t Normalised;
    };
    for (Case c : std::vector<Case>{{100, 128}, {112, 112}, {128, 128}, {144, 144}, {145, 128}, {0, 128}, {-112, 128}})
        EXPECT_EQ(Cluster::NormalizeSizeChoice(c.Choice), c.Normalised) << c.Choice;

    EXPECT_FALSE(Cluster::OverlayNeedsRebuild(false, false, 0, 144));
    EXPECT_TRUE(Cluster::OverlayNeedsRebuild(true, false, 128, 128));
    EXPECT_FALSE(Cluster::OverlayNeedsRebuild(true, true, 128, 200));
    EXPECT_FALSE(Cluster::OverlayNeedsRebuild(true, true, 144, 144));
    EXPECT_TRUE(Cluster::OverlayNeedsRebuild(true, true, 128, 112));
}

TEST(CornerButtonClusterTest, ClusterSitsInTheBottomLeftCorner) {
    const OverlayLayout layout = Cluster::BuildOverlayLayout(Plain(), 100, IntRect::Empty);
    EXPECT_EQ(layout.SizeChoice(), 128);
    EXPECT_EQ(layout.MainRect(), IntRect(12, 628, 128, 128));
    EXPECT_EQ(layout.MainInnerSize(), 54);
    EXPECT_EQ(layout.SatelliteInnerSize(), 35);
    EXPECT_EQ(layout.OrbitRadius(), 112);
    EXPECT_EQ(layout.SatelliteSize(), 56);
    EXPECT_EQ(layout.Margin(), 12);
    // Centre (76, 692): straight above at (0, -112), straight right at (112, 0).
    const std::vector<IntRect>& satellites = layout.SatelliteRects();
    ASSERT_EQ(satellites.size(), 3u);
    EXPECT_EQ(satellites[0], IntRect(48, 552, 56, 56));
    EXPECT_EQ(satellites[2], IntRect(160, 664, 56, 56));
    EXPECT_EQ(satellites[1], IntRect(128, 586, 56, 56)); // offset (80, -78)
    EXPECT_EQ(layout.SatelliteBounds(), IntRect::FromEdges(48, 552, 216, 720));
}

TEST(CornerButtonClusterTest, FollowsTheSafeAreaAndTheScale) {
    // Two pixels per point, insets of 10 points left and 20 below.
    const DisplayMetrics metrics({2048, 1536}, {1024, 768}, SafeAreaInsets(10, 0, 0, 20));
    const IntRect usable = metrics.SafePixelRect();
    const OverlayLayout layout = Cluster::BuildOverlayLayout(metrics, 144, IntRect::Empty);
    EXPECT_EQ(layout.SizeChoice(), 144);
    EXPECT_EQ(layout.MainRect(), IntRect(usable.X + 24, usable.Bottom() - 24 - 288, 288, 288));
    EXPECT_EQ(layout.OrbitRadius(), 240);
    EXPECT_EQ(layout.SatelliteSize(), 112);
    EXPECT_EQ(layout.SatelliteRects()[0].X, layout.MainRect().X + 144 - 56);
    EXPECT_EQ(layout.SatelliteRects()[0].Y, layout.MainRect().Y + 144 - 240 - 56);
}

TEST(CornerButtonClusterTest, LiftsClearOfTheKeptFreeArea) {
    const OverlayLayout plain = Cluster::BuildOverlayLayout(Plain(), 128, IntRect::Empty);
    // A panel along the bottom: grown by the gap its top is at 692; the
    // main button reaches 756, so everything goes up by 64.
    const IntRect panel(0, 700, 1024, 68);
    const OverlayLayout lifted = Cluster::BuildOverlayLayout(Plain(), 128, panel);
    EXPECT_EQ(lifted.MainRect(), Cluster::ShiftRectUp(plain.MainRect(), 64));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lifted.SatelliteRects()[i], Cluster::ShiftRectUp(plain.SatelliteRects()[i], 64));
    const IntRect keepOut = Cluster::InflateRect(panel, 8);
    EXPECT_FALSE(lifted.MainRect().IntersectsWith(keepOut));
    EXPECT_EQ(lifted.MainRect().Bottom(), keepOut.Y);

    // Far from the cluster, nothing moves.
    const OverlayLayout away = Cluster::BuildOverlayLayout(Plain(), 128, IntRect(800, 0, 100, 100));
    EXPECT_EQ(away.MainRect(), plain.MainRect());
}

TEST(CornerButtonClusterTest, FailsWhenTheClusterCannotFit) {
    struct Case {
        DisplayMetrics Metrics;
        IntRect Avoid;
    };
    const std::vector<Case> cases = {
        // The main button does not fit inside the margins.
        {DisplayMetrics({140, 140}, {140, 140}, {}), IntRect::Empty},
        // Lifting above the panel would push the top satellite off the screen.
        {Plain(), IntRect(0, 100, 1024, 668)},
        // A strip across the satellites: lifted clear of them, the main
        // button runs into it.
        {Plain(), IntRect(0, 560, 1024, 40)},
        // Narrow enough that the right-hand satellite passes the margin.
        {DisplayMetrics({200, 768}, {200, 768}, {}), IntRect::Empty},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Cluster::BuildOverlayLayout(c.Metrics, 128, c.Avoid), InvalidOperationError) << c.Avoid.ToString();
}

TEST(CornerButtonClusterTest, RectangleHelpers) {
    const IntRect r(10, 20, 30, 40);
    EXPECT_EQ(Cluster::InflateRect(r, 5), IntRect(5, 15, 40, 50));
    EXPECT_EQ(Cluster::InflateRect(IntRect::Empty, 5), IntRect::Empty);
    EXPECT_EQ(Cluster::DeflateRect(r, 5), IntRect(15, 25, 20, 30));
    EXPECT_EQ(Cluster::DeflateRect(r, 20), IntRect(30, 40, -10, 0));
    EXPECT_EQ(Cluster::ShiftRectUp(r, 25), IntRect(10, -5, 30, 40));
    EXPECT_EQ(Cluster::OverlapBelowTop(r, IntRect(0, 50, 100, 100)), 10);
    EXPECT_EQ(Cluster::OverlapBelowTop(r, IntRect(0, 60, 100, 100)), 0); // touching only
    EXPECT_EQ(Cluster::OverlapBelowTop(r, IntRect::Empty), 0);
    EXPECT_EQ(Cluster::OverlapBelowTop(IntRect(-5, -5, 10, 10), IntRect::Empty), 0);
}

TEST(CornerButtonClusterTest, GeometryHelpers) {
    EXPECT_DOUBLE_EQ(Cluster::PointLength(3, -4), 5.0);
    EXPECT_NEAR(Cluster::AngleDifference(0, -1, -90), 0.0, 1e-9);
    EXPECT_NEAR(Cluster::AngleDifference(-1, 0, -170), 10.0, 1e-9); // across the 180 seam
    EXPECT_NEAR(Cluster::AngleDifference(1, 1, -45), 90.0, 1e-9);
    // A 56 square at (0, -112) spans y -140..-84: 84 from the centre, 20
    // clear of a 128 circle; one on the origin overlaps it by the radius.
    EXPECT_DOUBLE_EQ(Cluster::CircleSquareClearance(0, -112, 128, 56), 20.0);
    EXPECT_DOUBLE_EQ(Cluster::CircleSquareClearance(0, 0, 128, 56), -64.0);
    EXPECT_DOUBLE_EQ(Cluster::CircleSquareClearance(100, 100, 0, 2), std::sqrt(2.0) * 99);
    // An odd side puts the extra pixel after the point.
    EXPECT_DOUBLE_EQ(Cluster::CircleSquareClearance(-10, 0, 0, 5), 10 - 3);
    EXPECT_DOUBLE_EQ(Cluster::CircleSquareClearance(10, 0, 0, 5), 10 - 2);
}

TEST(CornerButtonClusterTest, SnapsSatellitesToWholePixelsOnTheArc) {
    EXPECT_EQ(Cluster::SnapOffsetForAngle(112, 128, 56, 8, -90), Int2Pair(0, -112));
    EXPECT_EQ(Cluster::SnapOffsetForAngle(112, 128, 56, 8, 0), Int2Pair(112, 0));
    // (78, -80) and (80, -78) are nearer the arc than (79, -79); of the
    // two, the angle arithmetic puts (80, -78) a hair nearer -45 degrees.
    EXPECT_EQ(Cluster::SnapOffsetForAngle(112, 128, 56, 8, -45), Int2Pair(80, -78));
    // With a wider gap the point a pixel further out is the only one left.
    EXPECT_EQ(Cluster::SnapOffsetForAngle(112, 128, 56, 21, -90), Int2Pair(0, -113));
    EXPECT_THROW(Cluster::SnapOffsetForAngle(112, 128, 56, 22, -90), InvalidOperationError);
    EXPECT_THROW(Cluster::SnapOffsetForAngle(10, 128, 56, 0, 0), InvalidOperationError);
}

TEST(CornerButtonClusterTest, CaptionStripAndFont) {
    const DisplayMetrics wide({2048, 1536}, {1024, 768}, {});
    const OverlayLabelPlacement placement = Cluster::OverlayRectFor(wide, 256);
    EXPECT_EQ(placement.Rect(), IntRect(12, 216, 232, 28));
    EXPECT_EQ(placement.FontName(), Cluster::CaptionFont);
    const DisplayMetrics compact({800, 1200}, {400, 600}, {});
    EXPECT_EQ(Cluster::OverlayRectFor(compact, 256).FontName(), Cluster::CompactCaptionFont);

    TextLabelControl label;
    Cluster::OverlayBoundsToControl(placement, label);
    EXPECT_EQ(label.Bounds, placement.Rect());
    EXPECT_EQ(label.FontName, Cluster::CaptionFont);
}

} // namespace CornerButtonClusterTests
} // namespace Veltor::Common
