/*
 * Checks the raised movement layer that spans lay over the ground: which cells a span covers, at
 * what height, where units may change between ground and layer, and how opening or closing cells
 * reaches movement costs and path finding. Most tests build a world from rules text, call
 * LoadComplete so that the spans are applied, and then read the layer from the world entity. At
 * that point only the end cells of a span are passable, and the cells between them stay closed
 * until they are opened explicitly. The remaining tests cover spans that leave the map or cannot
 * be represented as cells.
 */
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomLayerCells.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedSpanConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "../LayerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace Veltor::Common {
namespace ElevatedCellLayerTests {

using Testing::LayerWorld;

// Positions in the order in which LayerWorld adds its terrain types: Clear 0, Rock 1, Impassable
// 2, Bridge 3, Tunnel 4, Deck 5. Reordering that list breaks these constants.
constexpr uint8_t ImpassableIndex = 2, BridgeIndex = 3, DeckIndex = 5;

// A span of length 4 reaches from its origin to origin + 4, so it covers five columns, X 10 to 14,
// and it is always three rows wide, here Y 20 to 22. The class drives on Deck but not on Rock,
// which the wall test relies on.
constexpr std::string_view SpanRules = "    ElevatedCellLayer:\n"
                                       "    TerrainMovementRules@wheeled:\n"
                                       "        Name: wheeled\n"
                                       "        TerrainSpeeds:\n"
                                       "            Clear: 80\n"
                                       "            Deck: 50\n"
                                       "    ElevatedSpan@east:\n"
                                       "        TerrainType: Deck\n"
                                       "        Origin: 10,20\n"
                                       "        Length: 4\n"
                                       "        Height: 2\n";

// Drains the generator into a vector, so that a comparison checks the order of the cells as well
// as the set.
std::vector<PackedCell> Collect(Generator<PackedCell> cells) {
    std::vector<PackedCell> all;
    for (PackedCell cell : cells) all.push_back(cell);
    return all;
}

// Uneven ground, so that the span's height is seen not to follow it.
::Veltor::Testing::CellData Hills() {
    ::Veltor::Testing::CellData cells;
    // Heights run from 0 to 4 and differ between neighbours: u 10, v 20 gives 50 % 5 = 0, and u 11
    // gives 1.
    cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u + 2 * v) % 5); };
    return cells;
}

TEST(ElevatedCellLayer, ASpanCoversItsStripAtItsOwnHeightAndOpensAtItsEnds) {
    LayerWorld w(SpanRules, 24, Hills());
    w.world->LoadComplete();
    auto& layer = w.Get<ElevatedCellLayer>();
    EXPECT_TRUE(layer.Enabled());
    EXPECT_EQ(layer.LayerByte(), 4);
    EXPECT_TRUE(layer.InteractsWithGround());
    EXPECT_FALSE(layer.ReturnsToGroundWhenIdle());

    // The two ends of a row come as a pair, then the next row follows. The layer lists each end
    // twice, first as the ground cell and then as its twin on layer 4, so this order is part of
    // what is compared.
    const std::vector<PackedCell> ends{PackedCell(10, 20), PackedCell(14, 20), PackedCell(10, 21),
                                       PackedCell(14, 21), PackedCell(10, 22), PackedCell(14, 22)};
    std::vector<PackedCell> transitions;
    for (PackedCell end : ends) {
        transitions.push_back(end);
        transitions.push_back(PackedCell(end.X(), end.Y(), 4));
    }
    EXPECT_EQ(layer.TransitionCells(), transitions);

    const TerrainMovementRulesConfig& wheeled = w.Get<TerrainMovementRules>().Config();
    // The scanned area reaches past the strip on every side, so cells just outside it are checked
    // along with those on it.
    for (int32_t y = 18; y < 24; ++y)
        for (int32_t x = 8; x < 17; ++x) {
            const PackedCell cell(x, y, 4);
            const bool onSpan = x >= 10 && x <= 14 && y >= 20 && y <= 22;
            // Cells in the middle, X 11 to 13, already have the span's height but still count as
            // impassable terrain.
            const bool atEnd = onSpan && (x == 10 || x == 14);
            const Int3Position centre = w.world->Map()->CellCentre(PackedCell(x, y));
            // Height 2 becomes Z 1024, 512 for each step, whatever the ground below does. Off the
            // span the layer answers with a default position.
            EXPECT_EQ(layer.CellCentre(cell), onSpan ? Int3Position(centre.X, centre.Y, 1024) : Int3Position())
                << x << "," << y;
            EXPECT_EQ(layer.TerrainIndex(cell), atEnd ? DeckIndex : ImpassableIndex) << x << "," << y;
            EXPECT_EQ(layer.EntryCost(wheeled, cell), atEnd ? 0 : CustomMovementLayer::NoPassage);
            // The exit cost is asked with the ground cell, the entry cost with the cell on the
            // layer. Both are free at an end and refused elsewhere.
            EXPECT_EQ(layer.ExitCost(wheeled, PackedCell(x, y, 0)), atEnd ? 0 : CustomMovementLayer::NoPassage);
        }
    EXPECT_EQ(layer.OpenTerrainIndex(), DeckIndex) << "the last span's terrain opens cells";
}

// The static helpers need only a config and no world. With orientation 1 the length runs along Y,
// so length 2 gives Y 1 to 3 and the fixed width of three gives X 1 to 3. Cells come row by row,
// while end cells come column by column, near end before far end.
TEST(ElevatedCellLayer, SpansAlongYRunDownTheirColumns) {
    ElevatedSpanConfig span;
    span.Origin = PackedCell(1, 1);
    span.Orientation = 1;
    span.Length = 2;
    EXPECT_EQ(Collect(ElevatedCellLayer::SpanCells(span)),
              (std::vector<PackedCell>{PackedCell(1, 1), PackedCell(2, 1), PackedCell(3, 1), PackedCell(1, 2),
                                       PackedCell(2, 2), PackedCell(3, 2), PackedCell(1, 3), PackedCell(2, 3),
                                       PackedCell(3, 3)}));
    EXPECT_EQ(Collect(ElevatedCellLayer::SpanEndCells(span)),
              (std::vector<PackedCell>{PackedCell(1, 1), PackedCell(1, 3), PackedCell(2, 1), PackedCell(2, 3),
                                       PackedCell(3, 1), PackedCell(3, 3)}));
}

// Rock is the closed terrain here and the class can drive on it, so terrain alone would give a
// cost of 10000 / 50 = 200. That the cost is still impassable shows that the disabled layer itself
// shuts the cells.
TEST(ElevatedCellLayer, WithoutSpansTheLayerIsClosedEverywhere) {
    LayerWorld w("    ElevatedCellLayer:\n        ClosedTerrainType: Rock\n    TerrainMovementRules@wheeled:\n"
                 "        Name: wheeled\n        TerrainSpeeds:\n            Rock: 50\n");
    w.world->LoadComplete();
    auto& layer = w.Get<ElevatedCellLayer>();
    auto& rules = w.Get<TerrainMovementRules>();
    EXPECT_FALSE(layer.Enabled());
    EXPECT_FALSE(layer.IsEnabledFor(rules.Config()));
    EXPECT_TRUE(layer.TransitionCells().empty());
    EXPECT_EQ(layer.OpenTerrainIndex(), BridgeIndex) << "the default span terrain";
    for (PackedCell cell : {PackedCell(0, 0, 4), PackedCell(12, 7, 4), PackedCell(23, 23, 4)}) {
        EXPECT_EQ(layer.TerrainIndex(cell), 1);
        EXPECT_EQ(rules.MovementCost(cell), TerrainMovementRules::Impassable) << "a disabled layer is closed";
    }
}

TEST(ElevatedCellLayer, OpeningAndClosingRefreshLayerFourInTheMovementRules) {
    LayerWorld w(SpanRules);
    w.world->LoadComplete();
    auto& layer = w.Get<ElevatedCellLayer>();
    auto& rules = w.Get<TerrainMovementRules>();
    std::vector<std::tuple<PackedCell, int16_t, int16_t>> changes;
    rules.CostChanged.Add([&](PackedCell cell, int16_t from, int16_t to) { changes.emplace_back(cell, from, to); });
    // Cost is 10000 divided by speed, so Deck at speed 50 costs 200.
    const int16_t deck = 10000 / 50;

    // Other layer bytes are taken as layer 4; cells outside the map do
    // nothing at all.
    const std::vector<PackedCell> cells{PackedCell(11, 21, 0), PackedCell(30, 2, 4), PackedCell(-1, 5, 0)};
    // The cells are opened through CustomLayerCells, and the result is read back from the elevated
    // layer. Of the three cells only (11, 21) lies on the 24x24 map, so exactly one cost change
    // may be reported.
    w.world->WorldEntity()->Get<CustomLayerCells>().AddCells(cells);
    EXPECT_EQ(layer.TerrainIndex(PackedCell(11, 21, 4)), DeckIndex);
    EXPECT_EQ(changes, (std::vector<std::tuple<PackedCell, int16_t, int16_t>>{
                           {PackedCell(11, 21, 4), TerrainMovementRules::Impassable, deck}}));
    EXPECT_EQ(rules.MovementCost(PackedCell(11, 21, 4)), deck);

    // Without this the change from opening would still be in the list when closing is compared.
    changes.clear();
    layer.CloseCells(cells);
    EXPECT_EQ(layer.TerrainIndex(PackedCell(11, 21, 4)), ImpassableIndex);
    EXPECT_EQ(changes, (std::vector<std::tuple<PackedCell, int16_t, int16_t>>{
                           {PackedCell(11, 21, 4), deck, TerrainMovementRules::Impassable}}));
    EXPECT_EQ(layer.TerrainIndex(PackedCell(0, 6, 4)), ImpassableIndex);
}

// The span would cover columns 21 to 25 of rows 5 to 7, but the map ends at column 23. In row
// order (24, 5) has index 5 * 24 + 24 = 144, the same as (0, 6), so an unchecked write would show
// up at the start of the next row.
TEST(ElevatedCellLayer, ASpanBeyondTheMapKeepsOnlyItsCellsInside) {
    LayerWorld w("    ElevatedCellLayer:\n    ElevatedSpan@edge:\n        Origin: 21,5\n        Length: 4\n"
                 "        Height: 1\n");
    w.world->LoadComplete();
    auto& layer = w.Get<ElevatedCellLayer>();
    EXPECT_EQ(layer.CellCentre(PackedCell(23, 5, 4)).Z, 512);
    // Beyond the right edge of row 5 the storage of row 6 would follow.
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(layer.CellCentre(PackedCell(x, 6, 4)), Int3Position()) << x;
        EXPECT_EQ(layer.TerrainIndex(PackedCell(x, 6, 4)), ImpassableIndex) << x;
    }
    EXPECT_TRUE(layer.IsTransitionCell(PackedCell(25, 5, 4))) << "end cells outside still count";
    EXPECT_TRUE(layer.IsTransitionCell(PackedCell(21, 7, 0)));
}

TEST(ElevatedCellLayer, PathsCrossAWallOverASpanOnceItsCellsAreOpen) {
    ::Veltor::Testing::CellData cells;
    // Column 12 is Rock from top to bottom, and the class has no speed for Rock, so there is no
    // way round on the ground.
    cells.tileOf = [](int32_t u, int32_t) { return TerrainTileRef(u == 12 ? 2 : 1, 0); };
    // The span of the other tests, moved to run over the wall at Y 10 to 12.
    std::string text(SpanRules);
    // The replacement has the same five characters, and the rest of the rules stays as it is.
    text.replace(text.find("10,20"), 5, "10,10");
    LayerWorld w(text + "    PathFinderService:\n", 24, cells);
    w.world->LoadComplete();
    auto& layer = w.Get<ElevatedCellLayer>();
    auto& rules = w.Get<TerrainMovementRules>();
    auto& finder = w.Get<PathFinderService>();
    // Runs the same query each time, so that any difference in the result comes from the layer's
    // cells alone.
    auto find = [&] {
        return finder.FindPathToCell(rules, nullptr, {PackedCell(8, 11)}, PackedCell(16, 11), 0, {}, nullptr, false);
    };
    EXPECT_TRUE(find().empty()) << "only the end cells are open";

    // These are the nine cells between the ends at X 10 and 14, which are open already.
    std::vector<PackedCell> deck;
    for (int32_t y = 10; y <= 12; ++y)
        for (int32_t x = 11; x <= 13; ++x) deck.push_back(PackedCell(x, y));
    layer.OpenCells(deck);
    const CellPath path = find();
    ASSERT_FALSE(path.empty());
    // A path is stored backwards: the target comes first and the start last.
    EXPECT_EQ(path.front(), PackedCell(16, 11));
    EXPECT_EQ(path.back(), PackedCell(8, 11));
    // Any of the three rows may be used, so only the column and the layer are fixed.
    EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](PackedCell c) { return c == PackedCell(12, c.Y(), 4); }))
        << "the wall is crossed on layer 4";

    // Closing the same cells must take the route away again, without the test rebuilding the path
    // finder.
    layer.CloseCells(deck);
    EXPECT_TRUE(find().empty());
}

// Building the world succeeds in each case, and the error comes only from LoadComplete. The last
// case fails by its width, not its length: it runs along X from 5 to 8, but its three rows are Y
// 2046 to 2048.
TEST(ElevatedCellLayer, ASpanOfNegativeLengthOrPastTheLargestCellIsRefused) {
    struct Case {
        const char* origin;
        int32_t orientation, length;
    };
    // Cells past X or Y 2047 would wrap around onto cells of the map.
    for (const Case& c : {Case{"1,1", 0, -1}, Case{"2000,5", 0, 100}, Case{"5,2000", 1, 100}, Case{"5,2046", 0, 3}}) {
        LayerWorld w(fmt::format("    ElevatedCellLayer:\n    ElevatedSpan@far:\n        Origin: {}\n"
                                 "        Orientation: {}\n        Length: {}\n",
                                 c.origin, c.orientation, c.length));
        EXPECT_THROW(w.world->LoadComplete(), ContentError) << c.origin << " " << c.length;
    }
}

} // namespace ElevatedCellLayerTests
} // namespace Veltor::Common
