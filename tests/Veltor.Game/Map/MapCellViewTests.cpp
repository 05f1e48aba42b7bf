/*
 * Checks the block of cells a MapCellView covers, in two forms: the projected block it is given,
 * and the block of stored map cells behind it. The second starts at the same top left but reaches
 * further down, because raised terrain is stored in lower rows than the ones it is seen in. The
 * tests build small blank maps from rule text, then compare corners, walk order and edge
 * membership.
 */
#include "Veltor.Game/Map/MapCellView.h"

#include "Veltor.Game/Map/GridMap.h"

#include "TestSupport/Collect.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace MapCellViewTests {

using Testing::Collect;
using Testing::TestMapContent;

TEST(MapCellView, TheStorageBlockReachesDownByTheGridsHeight) {
    struct Case {
        std::string rules;
        ProjectedMapCoord bottomRight;
        MapCoord mapBottomRight;
    };
    // The added rows depend on MaximumTerrainHeight and the grid type. Height 5 adds 5 / 2 = 2
    // rows on the default grid, so row 2 becomes 4, but all 5 on the diamond grid, giving 7. With
    // height 8, (6, 5) first becomes (6, 9) and is then held to the last cell, (5, 7).
    const Case cases[] = {
        {"", {3, 2}, {3, 2}},                                         // flat
        {"MaximumTerrainHeight: 5\n", {3, 2}, {3, 4}},                // 5 halved
        {"Type: Diamond\nMaximumTerrainHeight: 5\n", {3, 2}, {3, 7}}, // in full on grid type 1
        {"MaximumTerrainHeight: 8\n", {6, 5}, {5, 7}},                // clamped into the 6 x 8 map
        {"MaximumTerrainHeight: 8\n", {-2, -9}, {0, 0}},
    };
    for (const Case& c : cases) {
        TestMapContent content(c.rules);
        auto map = GridMap::CreateBlank(content, content.tileSet, 6, 8);
        const MapCellView view(*map, ProjectedMapCoord(1, 1), c.bottomRight);
        EXPECT_EQ(view.MapTopLeft(), MapCoord(1, 1)) << c.rules;
        EXPECT_EQ(view.MapBottomRight(), c.mapBottomRight) << c.rules;
        // Only the map block is clamped; the projected corner comes back as given, even at (-2,
        // -9).
        EXPECT_EQ(view.BottomRight(), c.bottomRight);
    }
}

TEST(MapCellView, WalksBothBlocksRowByRow) {
    TestMapContent content("MaximumTerrainHeight: 2\n");
    auto map = GridMap::CreateBlank(content, content.tileSet, 6, 8);
    const MapCellView view(*map, ProjectedMapCoord(1, 1), ProjectedMapCoord(2, 2));
    EXPECT_EQ(Collect(view), (std::vector<ProjectedMapCoord>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // Height 2 adds one row, so the map walk covers rows 1 to 3 where the projected walk ends at
    // row 2.
    EXPECT_EQ(Collect(view.MapCoords()), (std::vector<MapCoord>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));

    // A walked enumerator stays at its end, and Reset starts it again.
    MapCellView::Enumerator walk = view.GetEnumerator();
    int32_t steps = 0;
    while (walk.MoveNext()) ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(walk.MoveNext());
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), ProjectedMapCoord(1, 1));

    const MapCellView single(*map, ProjectedMapCoord(3, 4), ProjectedMapCoord(3, 4));
    EXPECT_EQ(Collect(single), std::vector<ProjectedMapCoord>{ProjectedMapCoord(3, 4)});
    // Inverted columns: the first row is skipped, then one cell per row.
    const MapCellView inverted(*map, ProjectedMapCoord(3, 1), ProjectedMapCoord(1, 3));
    EXPECT_EQ(Collect(inverted), (std::vector<ProjectedMapCoord>{{3, 2}, {3, 3}}));
}

TEST(MapCellView, ContainsItsFourEdges) {
    TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 6, 8);
    const MapCellView view(*map, ProjectedMapCoord(1, 2), ProjectedMapCoord(3, 5));
    for (ProjectedMapCoord inside : {ProjectedMapCoord(1, 2), ProjectedMapCoord(3, 2), ProjectedMapCoord(1, 5),
                                     ProjectedMapCoord(3, 5), ProjectedMapCoord(2, 4)})
        EXPECT_TRUE(view.Contains(inside)) << inside;
    // Each of these lies exactly one step beyond one edge, so a wrong comparison on any side shows
    // up by itself.
    for (ProjectedMapCoord outside :
         {ProjectedMapCoord(0, 3), ProjectedMapCoord(4, 3), ProjectedMapCoord(2, 1), ProjectedMapCoord(2, 6)})
        EXPECT_FALSE(view.Contains(outside)) << outside;
}

} // namespace MapCellViewTests
} // namespace Veltor
