/*
 * Checks a performance graph by filling a registry of sample series by hand, drawing once and
 * comparing the recorded shapes and texts. The graph draws its axes and a line at the sample
 * window's edge first, then a curve for each series with two small marks and a name as its legend.
 * Sample values map straight to pixels above the bottom edge, and the horizontal step comes from
 * the graph's width.
 */
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Performance/SampleHistory.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/InGame/PerformanceGraphControl.h"

#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace PerformanceGraphControlTests {

class PerformanceGraphTest : public ::testing::Test {
protected:
    // Puts the right edge at x 210 and the bottom at y 120, the origin for the coordinates
    // expected below.
    PerformanceGraphTest() { graph.Bounds = IntRect(10, 20, 200, 100); }
    // Samples by hand, the last one the newest.
    void Fill(const char* name, std::vector<double> samples) {
        SampleHistory& series = registry.Get(name);
        for (double v : samples) {
            // Tick stores the current Val as a sample, so the value must be set before it.
            series.Val = v;
            series.Tick();
        }
    }
    UiTesting::RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    // Declared before the graph, which is given its address and so must be destroyed first.
    PerfSeriesRegistry registry;
    PerformanceGraphControl graph{&registry};
};

TEST_F(PerformanceGraphTest, WithoutSeriesOnlyTheAxesAndTheWindowEdgeAreDrawn) {
    graph.DrawPassA(); // no font needed either
    ASSERT_EQ(draws.shapes.size(), 2u);
    EXPECT_EQ(draws.shapes[0].Kind, "polyline");
    EXPECT_EQ(draws.shapes[0].Corners, (std::vector<Float3Vector>{{10, 20, 0}, {10, 120, 0}, {210, 120, 0}}));
    EXPECT_EQ(draws.shapes[1].Kind, "line");
    // A hundred samples of two pixels from the right edge, a hundred units up.
    EXPECT_EQ(draws.shapes[1].Corners, (std::vector<Float3Vector>{{10, 120, 0}, {10, 20, 0}}));
}

TEST_F(PerformanceGraphTest, SamplesRunLeftFromTheRightEdgeNewestFirstUnclipped) {
    fonts.Add(std::string(PerformanceGraphControl::FontName));
    // Heights are 120 minus the value and are not cut off at the bounds: -10 lands at y 130, below
    // the graph, and 150 at y -30, above it.
    Fill("tick", {50, 150, -10});
    Fill("render", {100});
    graph.DrawPassA();
    const std::vector<const UiTesting::ShapeDraw*> lines = draws.ShapesOf("polyline");
    // The first polyline is the axes, so the curves start at index 1.
    ASSERT_EQ(lines.size(), 3u);
    // A new series starts with one sample, 0: the oldest, leftmost.
    EXPECT_EQ(lines[1]->Corners,
              (std::vector<Float3Vector>{{210, 130, 0}, {208, -30, 0}, {206, 70, 0}, {204, 120, 0}}));
    EXPECT_EQ(lines[1]->Colours[0], PerfSeriesRegistry::Colours[0]);
    EXPECT_EQ(lines[2]->Corners, (std::vector<Float3Vector>{{210, 20, 0}, {208, 120, 0}}));
    // Two marks per series, ten pixels apart, then the names in white.
    const std::vector<const UiTesting::ShapeDraw*> marks = draws.ShapesOf("line");
    // One line for the window edge and two marks for each of the two series, which puts the second
    // series' first mark at index 3.
    ASSERT_EQ(marks.size(), 1u + 4u);
    EXPECT_EQ(marks[3]->Corners, (std::vector<Float3Vector>{{20, 35, 0}, {22, 35, 0}}));
    EXPECT_EQ(marks[3]->Colours[0], PerfSeriesRegistry::Colours[1]);
    const std::vector<UiTesting::TextDraw>& names = fonts.faces["Tiny"]->draws;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].Text, "render");
    EXPECT_EQ(Float3Vector(names[1].X, names[1].Y, 0), Float3Vector(28, 27, 0));
    EXPECT_EQ(names[1].Colour, ArgbColor::White);
}

TEST_F(PerformanceGraphTest, ANarrowGraphPutsEverySampleOnTheRightEdge) {
    fonts.Add(std::string(PerformanceGraphControl::FontName));
    // The step is the width divided by 100 in whole numbers: 200 gives 2, but 99 gives 0, so all
    // points share the right edge at x 99.
    graph.Bounds = IntRect(0, 0, 99, 100);
    Fill("tick", {1, 2, 3});
    graph.DrawPassA();
    const std::vector<const UiTesting::ShapeDraw*> lines = draws.ShapesOf("polyline");
    ASSERT_EQ(lines.size(), 2u);
    for (const Float3Vector& p : lines[1]->Corners) EXPECT_EQ(p.X, 99);
}

TEST_F(PerformanceGraphTest, SeriesNeedTheNamedFont) {
    Fill("tick", {1});
    // The font is looked up only when there is a series to name, which is why the empty graph
    // could be drawn without one.
    EXPECT_THROW(graph.DrawPassA(), KeyNotFoundError);
}

} // namespace PerformanceGraphControlTests
} // namespace Veltor::Common
