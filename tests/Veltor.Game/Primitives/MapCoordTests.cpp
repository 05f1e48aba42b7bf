/*
 * Checks storage coordinates U and V, their conversion to and from map cells, their clamping to a
 * rectangle and their hashing. On grid type 0 a cell and its storage place have the same numbers,
 * while on a diamond grid V is x + y and U is half of x - y. That halving truncates, so some cells
 * do not survive the round trip. Projected coordinates behave alike but form a separate type that
 * has to be converted explicitly.
 */
#include "Veltor.Game/Primitives/MapCoord.h"

#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <concepts>
#include <functional>

namespace Veltor {
namespace MapCoordTests {

TEST(MapCoord, ConvertsToTheCellStoredThere) {
    static_assert(MapCoord(3, 4).ToCell(0) == PackedCell(3, 4));
    // V is split into a rounded-up and a rounded-down half, and U is added to one and subtracted
    // from the other: (1, 3) gives x = 2 + 1 = 3 and y = 1 - 1 = 0.
    EXPECT_EQ(MapCoord(1, 3).ToCell(1), PackedCell(3, 0));
    EXPECT_EQ(MapCoord(-1, 9).ToCell(1), PackedCell(4, 5));   // (3, 6) maps to (-1, 9) and does not come back
    EXPECT_EQ(MapCoord(0, -3).ToCell(1), PackedCell(-1, -2)); // arithmetic shift
    // 3000 does not fit in the cell's signed 12-bit field, so it is stored as -1096.
    EXPECT_EQ(MapCoord(3000, 0).ToCell(0), PackedCell(3000 - 4096, 0));
    EXPECT_EQ(MapCoord(-1, -1).ToCell(0).Bits(), static_cast<int32_t>(0xFFFFFF00u));
    EXPECT_EQ(MapCoord(0, 0).ToCell(0), PackedCell(0, 0));
    EXPECT_EQ(MapCoord(0, 0).ToCell(1), PackedCell(0, 0));
    EXPECT_EQ(MapCoord(-1, 1).ToCell(1), PackedCell(0, 1));
    EXPECT_EQ(MapCoord(2, 3).ToCell(1), PackedCell(4, -1));
    // Diamond cells with X >= Y come back; (0, 1) lands on (1, 0).
    EXPECT_EQ(PackedCell(5, 2).ToMapCoord(1), MapCoord(1, 7));
    EXPECT_EQ(MapCoord(1, 7).ToCell(1), PackedCell(5, 2));
    EXPECT_EQ(PackedCell(4, 4).ToMapCoord(1), MapCoord(0, 8));
    EXPECT_EQ(PackedCell(0, 1).ToMapCoord(1).ToCell(1), PackedCell(1, 0));
    // These start from storage, and U is not negative in them. (5, 7) gives cell (9, -2), whose
    // difference 11 halves back to 5. With odd V and a negative U, truncation toward zero would
    // lose a step.
    for (MapCoord mc : {MapCoord(0, 0), MapCoord(5, 7), MapCoord(2, 10)}) EXPECT_EQ(mc.ToCell(1).ToMapCoord(1), mc);

    Testing::TestMapContent content("Type: Diamond\n");
    auto map = GridMap::CreateBlank(content, content.tileSet, 4, 4);
    // The map overload takes the grid type from the map, so on this diamond map it has to agree
    // with ToCell(1) above.
    EXPECT_EQ(MapCoord(1, 3).ToCell(*map), PackedCell(3, 0));
    EXPECT_EQ(PackedCell(3, 0).ToMapCoord(*map), MapCoord(1, 3));
}

TEST(MapCoord, ClampIncludesTheFarEdges) {
    const IntRect r(1, 2, 3, 4);
    EXPECT_EQ(MapCoord(0, 0).Clamp(r), MapCoord(1, 2));
    // The rectangle's right edge is 1 + 3 = 4 and its bottom edge 2 + 4 = 6. A clamped coordinate
    // can thus lie on an edge that IntRect::Contains leaves out.
    EXPECT_EQ(MapCoord(9, 9).Clamp(r), MapCoord(4, 6));
    EXPECT_EQ(MapCoord(2, 3).Clamp(r), MapCoord(2, 3));
    EXPECT_EQ(MapCoord(5, 6).ToString(), "5,6");
    EXPECT_EQ(MapCoord(10, -5).Clamp(IntRect(0, 0, 4, 4)), MapCoord(4, 0));
    EXPECT_EQ(ProjectedMapCoord(10, -5).Clamp(IntRect(0, 0, 4, 4)), ProjectedMapCoord(4, 0));
    EXPECT_EQ(ProjectedMapCoord(-7, 3).ToString(), "-7,3");
}

TEST(MapCoord, HashesUXorVAndStaysApartFromProjectedCoordinates) {
    // Hash is U ^ V, so 5 ^ 6 = 3, and any coordinate with U equal to V gives 0. That is why
    // std::hash has to mix the fields differently.
    static_assert(MapCoord(3, 3).Hash() == 0 && MapCoord::Zero.Hash() == 0 && MapCoord(5, 6).Hash() == 3);
    static_assert(ProjectedMapCoord(3, 3).Hash() == 0 && ProjectedMapCoord(-1, 0).Hash() == -1);
    EXPECT_NE(MapCoord(3, 3), MapCoord::Zero);
    // Hashed containers do not pile a diagonal into one bucket.
    EXPECT_NE(std::hash<MapCoord>{}(MapCoord(3, 3)), std::hash<MapCoord>{}(MapCoord::Zero));
    EXPECT_NE(std::hash<ProjectedMapCoord>{}({1, 1}), std::hash<ProjectedMapCoord>{}(ProjectedMapCoord::Zero));

    // The two convert unchanged but never compare with each other.
    static_assert(!std::equality_comparable_with<MapCoord, ProjectedMapCoord>);
    // No implicit conversion exists, so passing one kind where the other is expected fails to
    // compile.
    static_assert(!std::convertible_to<MapCoord, ProjectedMapCoord>);
    EXPECT_EQ(ProjectedMapCoord(MapCoord(-4, 9)), ProjectedMapCoord(-4, 9));
    EXPECT_EQ(ProjectedMapCoord(-4, 9).ToMapCoord(), MapCoord(-4, 9));
}

} // namespace MapCoordTests
} // namespace Veltor
