/*
 * Checks the conversion between map coordinates and packed cells on both grid types, and the
 * clamping of a coordinate to a rectangle.
 */
#include "Veltor.Game/Map/MapCoord.h"

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include "TestSupport/MapFixtures.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace {

TEST(MapCoord, ConvertsToTheCellStoredThere) {
    static_assert(MapCoord(3, 4).ToCell(0) == PackedCell(3, 4));
    // On grid type 1 the row is x + y and the column is (x - y) / 2: cell (3, 0) gives row 3 and
    // column 3 / 2 = 1.
    EXPECT_EQ(MapCoord(1, 3).ToCell(1), PackedCell(3, 0));
    EXPECT_EQ(MapCoord(-1, 9).ToCell(1), PackedCell(4, 5)); // (3, 6) maps to (-1, 9) and does not come back
    EXPECT_EQ(MapCoord(0, -3).ToCell(1), PackedCell(-1, -2)); // arithmetic shift
    // 3000 does not fit the packed column and returns as -1096, one wrap of 4096 lower.
    EXPECT_EQ(MapCoord(3000, 0).ToCell(0), PackedCell(3000 - 4096, 0));
    for (MapCoord mc : {MapCoord(0, 0), MapCoord(5, 7), MapCoord(2, 10)}) EXPECT_EQ(mc.ToCell(1).ToMapCoord(1), mc);

    Testing::TestMapContent content("Type: Diamond\n");
    auto map = GridMap::CreateBlank(content, content.tileSet, 4, 4);
    EXPECT_EQ(MapCoord(1, 3).ToCell(*map), PackedCell(3, 0));
    EXPECT_EQ(PackedCell(3, 0).ToMapCoord(*map), MapCoord(1, 3));
}

TEST(MapCoord, ClampIncludesTheFarEdges) {
    // The rectangle is position and size, so its far edges are 1 + 3 = 4 and 2 + 4 = 6, and Clamp
    // may return both.
    const IntRect r(1, 2, 3, 4);
    EXPECT_EQ(MapCoord(0, 0).Clamp(r), MapCoord(1, 2));
    EXPECT_EQ(MapCoord(9, 9).Clamp(r), MapCoord(4, 6));
    EXPECT_EQ(MapCoord(2, 3).Clamp(r), MapCoord(2, 3));
    EXPECT_EQ(MapCoord(5, 6).ToString(), "5,6");
}

} // namespace
} // namespace Veltor
