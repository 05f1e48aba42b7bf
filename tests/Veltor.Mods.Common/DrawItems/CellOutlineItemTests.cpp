/*
 * Checks two ways of outlining map cells: one draws the outer border of a list of cells, the other
 * draws the ramp polygons of a region and can shift them to another cell. The fixture builds a
 * blank 6 by 6 map and works out the expected edges from the same ramp shapes and cell centres
 * that the map holds. Both kinds of item draw into the screen recorder, and line counts show which
 * edges or cells were skipped. Some checks change the map after an item is built, so they rely on
 * the item reading it while drawing.
 */
#include "Veltor.Mods.Common/DrawItems/CellAreaOutlineItem.h"
#include "Veltor.Mods.Common/DrawItems/CellRegionOutlineItem.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace {

constexpr ArgbColor Main{0xFFFFFFFFu};
constexpr ArgbColor Contrast{0x80000000u};

struct CellOutlineTest : ::testing::Test {
    CellOutlineTest() : map(GridMap::CreateBlank(content, content.tileSet, 6, 6)) {}

    // The edge e of the cell (corner e to corner e + 1 of its ramp) in view pixels.
    std::vector<Float3Vector> Edge(PackedCell cell, int32_t e) const {
        const RampShape& ramp = map->Shape().Ramps()[map->Ramps()[cell]];
        // Ramp corners are measured from the foot of the cell, while CellCentre includes the
        // ramp's height at its middle. Subtracting that height avoids counting it twice.
        Int3Position base = map->CellCentre(cell) - Int3Offset(0, 0, ramp.CentreHeight());
        // The index wraps at four, so edge 3 runs from corner 3 back to corner 0.
        auto at = [&](int32_t k) {
            return OverlayDrawItem::ViewPoint(view, base + ramp.Corners()[static_cast<std::size_t>(k % 4)]);
        };
        return {at(e), at(e + 1)};
    }
    // Draws one temporary item with a main line of width 1 and no contrast line unless told
    // otherwise. It clears screen.calls, so a result needed later must be kept from the returned
    // copy.
    std::vector<Testing::DrawCall> Area(std::vector<PackedCell> cells, float width = 1, float contrastWidth = 0,
                                        CellAreaOutlineItem::HiddenTest hidden = {}) {
        screen.calls.clear();
        CellAreaOutlineItem(*map, content.tileSet, std::move(hidden), std::move(cells), Main, Contrast, width,
                            contrastWidth)
            .Draw(view, world, screen);
        return screen.calls;
    }

    // Must stay declared before the map: members are initialised in this order, and creating the
    // map already uses the content and its tile set.
    Veltor::Testing::TestMapContent content;
    std::unique_ptr<GridMap> map;
    Veltor::Testing::PlainDrawView view{{-100, -100}};
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
};

TEST_F(CellOutlineTest, OneCellHasItsFourEdgesInTableOrder) {
    const PackedCell cell(2, 3);
    auto calls = Area({cell});
    ASSERT_EQ(calls.size(), 4u);
    for (int32_t e = 0; e < 4; ++e) EXPECT_EQ(calls[static_cast<std::size_t>(e)].Points, Edge(cell, e)) << e;
    // Each entry starts with the offset to the neighbour across that edge. If that neighbour is
    // also in the list, the edge is inner and is not drawn.
    EXPECT_EQ(CellAreaOutlineItem::EdgeTable()[0].first, CellOffset(0, -1));
    EXPECT_EQ(CellAreaOutlineItem::EdgeTable()[3].first, CellOffset(-1, 0));
}

TEST_F(CellOutlineTest, SharedEdgesAndCellsOutsideTheMapAreLeftOut) {
    struct Case {
        const char* What;
        std::vector<PackedCell> Cells;
        size_t Lines;
    };
    // Two neighbours lose one edge each: 2 * 4 - 2 = 6. The block of four has four inner borders,
    // each dropped from both sides: 16 - 8 = 8. A cell listed twice is not merged and gives its
    // four edges two times over.
    for (const Case& c :
         {Case{"side by side", {PackedCell(2, 2), PackedCell(3, 2)}, 6},
          Case{"listed twice", {PackedCell(2, 2), PackedCell(2, 2)}, 8},
          Case{"outside the map", {PackedCell(2, 2), PackedCell(40, 40)}, 4},
          Case{"a block of four", {PackedCell(1, 1), PackedCell(2, 1), PackedCell(1, 2), PackedCell(2, 2)}, 8}})
        EXPECT_EQ(Area(c.Cells).size(), c.Lines) << c.What;
    auto pair = Area({PackedCell(2, 2), PackedCell(3, 2)});
    // Edge 1 of the first cell is missing, which moves its edge 2 up to index 1.
    EXPECT_EQ(pair[1].Points, Edge(PackedCell(2, 2), 2)) << "the edge towards (1, 0) is left out";
}

TEST_F(CellOutlineTest, WidthsAndHiddenCellsDecideWhatIsDrawn) {
    EXPECT_TRUE(Area({PackedCell(2, 2)}, 0, 0).empty());
    // Four edges in two passes make eight calls. The contrast line comes before the main line of
    // the same edge, so the narrower main line ends up on top.
    auto both = Area({PackedCell(2, 2)}, 1, 3);
    ASSERT_EQ(both.size(), 8u);
    EXPECT_EQ(both[0].Colour, Contrast);
    EXPECT_EQ(both[0].Width, 3.0f);
    EXPECT_EQ(both[1].Colour, Main);
    EXPECT_EQ(Area({PackedCell(2, 2)}, 0, 3).size(), 4u);
    // A cell for which the test returns true is left out, so only the four edges of (2, 2) remain.
    EXPECT_EQ(
        Area({PackedCell(2, 2), PackedCell(4, 4)}, 1, 0, [](PackedCell c) { return c == PackedCell(4, 4); }).size(),
        4u);
}

TEST_F(CellOutlineTest, AreaCopiesAreEqualAndReportTheOrigin) {
    auto item = std::make_shared<CellAreaOutlineItem>(*map, content.tileSet, nullptr,
                                                      std::vector<PackedCell>{PackedCell(2, 2)}, Main, Contrast, 1, 0);
    auto moved = item->OffsetBy({100, 100, 100});
    EXPECT_EQ(moved->Position(), (Int3Position{}));
    screen.calls.clear();
    static_cast<const OverlayDrawItem&>(*moved).Draw(view, world, screen);
    EXPECT_EQ(screen.calls, Area({PackedCell(2, 2)})) << "the vector is ignored";
    EXPECT_EQ(item->WithZOffset(4)->ZOffset(), 0);
}

TEST_F(CellOutlineTest, ARegionOutlineIsMovedOntoItsTarget) {
    const int32_t gridType = static_cast<int32_t>(map->Shape().Kind());
    auto region = std::make_shared<const Veltor::CellRegion>(gridType, PackedCell(1, 1), PackedCell(2, 1));
    const RampShape& ramp = map->Shape().Ramps()[0];
    // A polygon with n corners gives n lines, as its last corner joins the first. The sum over the
    // polygons is the number of calls for one cell, and the region has two cells.
    std::size_t perCell = 0;
    for (const auto& polygon : ramp.Polygons()) perCell += polygon.size();
    ASSERT_GT(perCell, 0u);

    CellRegionOutlineItem still(*map, region, Main);
    still.Draw(view, world, screen);
    ASSERT_EQ(screen.calls.size(), 2 * perCell);
    const auto& polygon = ramp.Polygons()[0];
    Int3Position base = map->CellCentre(PackedCell(1, 1)) - Int3Offset(0, 0, ramp.CentreHeight());
    std::vector<Float3Vector> first{OverlayDrawItem::ViewPoint(view, base + polygon[0]),
                                    OverlayDrawItem::ViewPoint(view, base + polygon[1 % polygon.size()])};
    EXPECT_EQ(screen.calls[0], (Testing::DrawCall{"gradient", first, 1.0f, Main, Main}));

    auto unmoved = screen.calls;
    screen.calls.clear();
    auto target = std::make_shared<CellRegionOutlineItem>(*map, region, Main, Int2Pair(50, 60), PackedCell(3, 4));
    // The X and Y of the vector are taken as a pixel offset that replaces (50, 60) instead of
    // adding to it. The Z of 100 has no effect on the expected point.
    auto shifted = std::dynamic_pointer_cast<const CellRegionOutlineItem>(target->OffsetBy({5, 7, 100}));
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->PixelOffset(), Int2Pair(5, 7)) << "the old offset is replaced";
    shifted->Draw(view, world, screen);
    ASSERT_EQ(screen.calls.size(), unmoved.size());
    // The region's first cell, (1, 1), is carried onto the target cell (3, 4), and the other cells
    // move by the same world distance. The pixel offset is added afterwards, once the point has
    // been projected.
    Int3Offset shift = map->CellCentre(PackedCell(3, 4)) - map->CellCentre(PackedCell(1, 1));
    Float3Vector expected = OverlayDrawItem::ViewPoint(view, base + polygon[0] + shift) + Float3Vector{5, 7, 0};
    EXPECT_EQ(screen.calls[0].Points[0], expected);

    screen.calls.clear();
    // A null region is valid input and draws nothing.
    CellRegionOutlineItem(*map, nullptr, Main).Draw(view, world, screen);
    EXPECT_TRUE(screen.calls.empty());

    // The item was built before this change, so it has to look up the ramp during drawing. An
    // index outside the ramp table skips that cell, and the other one is still drawn in full.
    map->Ramps().Set(PackedCell(2, 1), 250);
    still.Draw(view, world, screen);
    EXPECT_EQ(screen.calls.size(), perCell) << "a ramp the grid does not know skips its cell";
}

} // namespace
} // namespace Veltor::Common
