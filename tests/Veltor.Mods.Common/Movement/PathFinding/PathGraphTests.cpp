/*
 * Tests the parts that path searches are built from: checked value types, cell rectangles,
 * reusable search grids, and the rules by which graphs offer and price steps. No search runs here.
 * The graph tests play its part by writing a cell's record, whose previous cell sets the direction
 * of arrival, and then asking for the cell's connections. The grid tests write, clear and rewrite
 * records to show that nothing is lost while in use or left behind for the next user.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/AreaPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"
#include "Veltor.Mods.Common/Movement/PathFinding/MapPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathEdge.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGrid.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridLease.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SparsePathGraph.h"

#include "Veltor.Game/Primitives/IntGeometry.h"
#include "Veltor.Game/Support/Errors.h"

#include "../MovementFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace PathGraphTests {

using Testing::MovementWorld;

// Keeps the order in which the graph offered the steps, so comparisons with a list pin that order
// as well as the set.
std::vector<CellOffset> Offsets(PackedCell from, const std::vector<PathStep>& steps) {
    std::vector<CellOffset> result;
    for (const PathStep& s : steps) result.push_back(s.Destination - from);
    return result;
}

// Both costs are zero because these tests only need the previous cell. Passing the cell itself as
// previous marks it as the start of a search.
SearchCellRecord OpenFrom(PackedCell previous) { return SearchCellRecord(SearchCellRecord::Open, 0, 0, previous); }

TEST(PathValueTypes, RefuseWhatNoSearchCanUse) {
    // An unvisited record may not carry costs; the default record is the one that stands for an
    // unvisited cell.
    EXPECT_THROW(SearchCellRecord(SearchCellRecord::Unvisited, 1, 1, PackedCell()), ArgumentError);
    EXPECT_THROW(PathStep(PackedCell(1, 1), -1), ArgumentOutOfRangeError);
    EXPECT_THROW(PathStep(PackedCell(1, 1), INT32_MAX), ArgumentOutOfRangeError);
    EXPECT_THROW(PathEdge(PackedCell(1, 1), PackedCell(1, 1), 3), ArgumentError);
    EXPECT_THROW(PathEdge(PackedCell(1, 1), PackedCell(1, 2), INT32_MAX), ArgumentOutOfRangeError);
    // A step knows only its destination, so ToEdge must be given the source; going back to a step
    // drops it again and keeps the cost of 7.
    EXPECT_EQ(PathStep(PackedCell(2, 1), 7).ToEdge(PackedCell(1, 1)).ToStep(), PathStep(PackedCell(2, 1), 7));
    EXPECT_EQ(SearchCellRecord().ToString(), "unvisited");
    EXPECT_THROW(CellRegion(PackedCell(0, 0, 1), PackedCell(3, 3, 0)), ArgumentError);
}

TEST(CellRegion, HoldsItsHalfOpenRectangle) {
    // Holds X from 2 to 4 and Y from 3 to 6: the first corner belongs to the region and the second
    // does not.
    const CellRegion region(PackedCell(2, 3), PackedCell(5, 7));
    EXPECT_EQ(region.Width(), 3);
    EXPECT_EQ(region.Height(), 4);
    EXPECT_TRUE(region.Contains(PackedCell(2, 3)));
    EXPECT_TRUE(region.Contains(PackedCell(4, 6)));
    EXPECT_FALSE(region.Contains(PackedCell(5, 3)));
    EXPECT_FALSE(region.Contains(PackedCell(2, 7)));
    // The third coordinate is ignored by default, and counts only when the region is built with
    // the flag on the next line.
    EXPECT_TRUE(region.Contains(PackedCell(3, 4, 2)));
    EXPECT_FALSE(CellRegion(PackedCell(2, 3), PackedCell(5, 7), true).Contains(PackedCell(3, 4, 2)));
}

// Every segment and region of a small square, inverted and empty regions
// too, against the four plain edge tests.
TEST(CellRegion, CrossingAgreesWithTheFourEdgeTests) {
    int32_t crossings = 0;
    for (int32_t l = -1; l <= 2; ++l)
        for (int32_t t = -1; t <= 2; ++t)
            for (int32_t r = -1; r <= 2; ++r)
                for (int32_t bt = -1; bt <= 2; ++bt) {
                    const CellRegion region(PackedCell(l, t), PackedCell(r, bt));
                    const Int2Pair tl{l, t}, tr{r, t}, bl{l, bt}, br{r, bt};
                    for (int32_t a = 0; a < 36; ++a)
                        for (int32_t b = 0; b < 36; ++b) {
                            // Points run from -2 to 3 on both axes, one beyond the region corners
                            // on every side, so segments also pass outside, touch edges and shrink
                            // to single points. With 256 regions and 1296 segments each, 331776
                            // cases are compared.
                            const Int2Pair p{a % 6 - 2, a / 6 - 2}, q{b % 6 - 2, b / 6 - 2};
                            const bool expected = SegmentsIntersect(p, q, tl, tr) || SegmentsIntersect(p, q, tl, bl) ||
                                                  SegmentsIntersect(p, q, bl, br) || SegmentsIntersect(p, q, tr, br);
                            crossings += expected ? 1 : 0;
                            ASSERT_EQ(region.CrossedBySegment(PackedCell(p.X, p.Y), PackedCell(q.X, q.Y)), expected)
                                << region.ToString() << " from " << p.X << "," << p.Y << " to " << q.X << "," << q.Y;
                        }
                }
    // Makes sure the edge tests were true at least once, since agreement on nothing but misses
    // would prove little.
    EXPECT_GT(crossings, 0);
}

TEST(SearchGridPool, KeepsFourIdleGridsAndClearsWhatItHandsOut) {
    MovementWorld w;
    SearchGridPool pool(*w.map);
    {
        std::vector<SearchGridLease> leases;
        for (int i = 0; i < 5; ++i) {
            leases.emplace_back(pool);
            // Marks the same cell in every grid, so whichever one is handed out later would show a
            // record that was not cleared.
            leases.back().Take().Set(PackedCell(1, 1), OpenFrom(PackedCell(1, 1)));
        }
        leases[0].Dispose();
        // A second Dispose must do nothing. If it returned the grid again, two later leases could
        // share it, and the idle count would be 2.
        leases[0].Dispose();
        EXPECT_EQ(pool.IdleCount(), 1u);
        EXPECT_THROW(leases[0].Take(), ObjectDisposedError);
    }
    // The other four leases end with the scope. With the one returned earlier that makes five
    // grids, of which the pool keeps four.
    EXPECT_EQ(pool.IdleCount(), 4u);
    SearchGridLease lease(pool);
    EXPECT_EQ(lease.Take()[PackedCell(1, 1)], SearchCellRecord());
    EXPECT_EQ(pool.IdleCount(), 3u);
}

TEST(SearchGrid, ClearingForgetsEveryWrittenCellWhateverTheirNumber) {
    MovementWorld w("", 16, 16);
    SearchGrid grid(*w.map);
    // A few cells, then most of the map.
    for (const int32_t count : {3, 200}) {
        std::vector<PackedCell> written;
        for (int32_t i = 0; i < count; ++i) written.emplace_back(i % 16, i / 16);
        for (PackedCell c : written) grid.Set(c, OpenFrom(c));
        // The cell passes through the unvisited state while already known as written. It must
        // still be cleared after the second write.
        grid.Set(written[0], SearchCellRecord()); // back to unvisited, then written again
        grid.Set(written[0], OpenFrom(written[1]));
        grid.Clear();
        EXPECT_EQ(grid.TouchedCount(), 0u);
        for (PackedCell c : written) EXPECT_EQ(grid[c], SearchCellRecord()) << count << " " << c.ToString();
    }
    grid.Set(PackedCell(3, 40), OpenFrom(PackedCell(3, 40))); // past the last row: nothing stored
    EXPECT_EQ(grid.TouchedCount(), 0u);
}

TEST(SearchGrid, KeepsEveryRecordWhileASearchSpreadsOverTheMapAndAfter) {
    // A search over the whole map outgrows the small table into the
    // map-sized array; the small searches after it shrink it back. Every
    // cell reads what was written last, and nothing once cleared.
    MovementWorld w("", 200, 200);
    SearchGrid grid(*w.map);
    // Large and small counts alternate, so the grid has to grow again after it has shrunk, and
    // small searches follow each other.
    for (const int32_t count : {200 * 200, 40, 5000, 200 * 200, 7, 7}) {
        std::vector<PackedCell> written;
        std::vector<bool> isWritten(200 * 200);
        for (int32_t i = 0; i < count; ++i) {
            // 37 shares no factor with 40000, so the cells are scattered and none repeats within a
            // count. For i = 6 the product is 222, which gives the cell (22, 1) and the index 1 *
            // 200 + 22 = 222 used below.
            written.emplace_back(i * 37 % 200, i * 37 / 200 % 200);
            isWritten[static_cast<std::size_t>(i * 37 % (200 * 200))] = true;
        }
        for (PackedCell c : written) grid.Set(c, OpenFrom(c));
        for (PackedCell c : written) grid.Set(c, SearchCellRecord(SearchCellRecord::Closed, 1, 2, c));
        // Each cell was written twice, first open and then closed, but counts as touched once.
        EXPECT_EQ(grid.TouchedCount(), static_cast<std::size_t>(count));
        int32_t wrong = 0;
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                const PackedCell c(x, y);
                const SearchCellRecord expected = isWritten[static_cast<std::size_t>(y * 200 + x)]
                                                      ? SearchCellRecord(SearchCellRecord::Closed, 1, 2, c)
                                                      : SearchCellRecord();
                if (grid[c] != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << count;
        grid.Clear();
        for (PackedCell c : written)
            if (grid[c] != SearchCellRecord()) ++wrong;
        EXPECT_EQ(wrong, 0) << count;
    }
}

TEST(PathGraphBase, PrunesSuccessorsByArrivalDirection) {
    MovementWorld w("MaximumTerrainHeight: 4\n", 12, 12);
    w.map->Heights().Set(PackedCell(6, 6), uint8_t{1});
    // Both the height and the cost are set before Rules is called, so that the rules are made from
    // them. A cost of 0x7fff makes rock impassable.
    w.config.TerrainCosts.Get("Rock").Cost = 0x7fff;
    SearchGridPool pool(*w.map);
    MapPathGraph graph(pool, w.Rules(), nullptr, 3, {}, nullptr, 0);
    const PackedCell c(5, 5);
    graph.SetCellRecord(c, OpenFrom(c));
    const std::vector<CellOffset> all(CellOffset::Directions.begin(), CellOffset::Directions.end());
    EXPECT_EQ(Offsets(c, graph.GetConnections(c, {})), all);
    graph.SetCellRecord(c, OpenFrom(PackedCell(4, 5)));
    // Arriving from the west leaves only the three cells ahead. The others can be reached from the
    // previous cell without passing through this one.
    EXPECT_EQ(Offsets(c, graph.GetConnections(c, {})), (std::vector<CellOffset>{{1, -1}, {1, 0}, {1, 1}}));
    graph.SetCellRecord(c, OpenFrom(PackedCell(4, 6)));
    // A diagonal arrival from (4, 6) leaves five. The three dropped are (4, 6) itself and the two
    // cells next to both it and this one.
    EXPECT_EQ(Offsets(c, graph.GetConnections(c, {})),
              (std::vector<CellOffset>{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}}));
    // Reached from a cell of another height: all but the way back.
    const PackedCell h(6, 6);
    graph.SetCellRecord(h, OpenFrom(PackedCell(5, 6)));
    EXPECT_EQ(Offsets(h, graph.GetConnections(h, {})),
              (std::vector<CellOffset>{{-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
    // Closed and impassable neighbours are left out.
    graph.SetCellRecord(PackedCell(6, 4), SearchCellRecord(SearchCellRecord::Closed, 0, 0, c));
    w.SetRock(PackedCell(6, 5));
    graph.SetCellRecord(c, OpenFrom(PackedCell(4, 5)));
    // Of the three cells ahead, (6, 4) is closed and (6, 5) is rock, which leaves only (6, 6).
    EXPECT_EQ(Offsets(c, graph.GetConnections(c, {})), (std::vector<CellOffset>{{1, 1}}));
}

TEST(PathGraphBase, StepCosts) {
    MovementWorld w;
    w.config.TerrainCosts.Get("Rock").Cost = 100;
    auto& rules = w.Rules();
    w.SetRock(PackedCell(4, 4));
    SearchGridPool pool(*w.map);
    struct Case {
        const char* name;
        int32_t flags;
        CustomCostFunction custom;
        PackedCell to;
        CellOffset direction;
        int32_t expected;
    };
    // A diagonal multiplies the terrain cost by about 1.41, rounded down: 10 gives 14 and 100
    // gives 141. The custom cost is added afterwards, 14 + 5 = 19. The lane flag adds 1 for each
    // component that goes against the lane, so the last lane case is 14 + 2 = 16, and bit 0x100
    // turns the lane's direction round.
    const Case cases[] = {
        {"diagonal into 10", 0, {}, PackedCell(3, 3), {1, 1}, 14},
        {"diagonal into 100", 0, {}, PackedCell(4, 4), {1, 1}, 141},
        {"straight", 0, {}, PackedCell(3, 3), {1, 0}, 10},
        {"custom after the diagonal factor", 0, [](PackedCell) { return 5; }, PackedCell(3, 3), {1, 1}, 19},
        {"custom closes", 0, [](PackedCell) { return INT32_MAX; }, PackedCell(3, 3), {1, 0}, INT32_MAX},
        {"lane: down into odd column", 1, {}, PackedCell(3, 2), {0, 1}, 11},
        {"lane: up into odd column", 1, {}, PackedCell(3, 2), {0, -1}, 10},
        {"lane backward: down into odd column", 0x101, {}, PackedCell(3, 2), {0, 1}, 10},
        {"lane backward: up into odd column", 0x101, {}, PackedCell(3, 2), {0, -1}, 11},
        {"lane: both components", 1, {}, PackedCell(3, 3), {1, 1}, 16},
        {"outside the map", 0, {}, PackedCell(-1, 3), {-1, 0}, INT32_MAX},
    };
    for (const Case& c : cases) {
        MapPathGraph graph(pool, rules, nullptr, 3, c.custom, nullptr, c.flags);
        EXPECT_EQ(graph.CellCost(c.to - c.direction, c.to, c.direction, {}), c.expected) << c.name;
    }
    // A backward search may end on a goal it could not enter, at cost 0 plus the modifiers.
    MapPathGraph backward(
        pool, rules, nullptr, 3, [](PackedCell) { return 5; }, nullptr, 0x100);
    const GoalPredicate goal = [](PackedCell c) { return c == PackedCell(-1, 3); };
    // (-1, 3) is off the map and would cost INT32_MAX, but as the goal of a backward search it
    // starts from 0, and the custom cost makes it 5.
    EXPECT_EQ(backward.CellCost(PackedCell(0, 3), PackedCell(-1, 3), {-1, 0}, goal), 5);
    EXPECT_TRUE(backward.CanEnterCell(PackedCell(0, 3), PackedCell(-1, 3), goal));
}

TEST(AreaPathGraph, OffersOnlyCellsOfItsArea) {
    MovementWorld w;
    AreaPathGraph graph(w.Rules(), nullptr, 3, {}, nullptr, {}, CellRegion(PackedCell(2, 2), PackedCell(4, 4)));
    graph.SetCellRecord(PackedCell(2, 2), OpenFrom(PackedCell(2, 2)));
    // The area holds four cells, X and Y from 2 to 3. From its corner only the three other cells
    // remain, although the start of a search would otherwise look in all eight directions.
    EXPECT_EQ(Offsets(PackedCell(2, 2), graph.GetConnections(PackedCell(2, 2), {})),
              (std::vector<CellOffset>{{0, 1}, {1, 0}, {1, 1}}));
    // Cells are numbered row by row from the area's corner: one row of two cells plus one column
    // gives 2 + 1 = 3.
    EXPECT_EQ(graph.IndexOf(PackedCell(3, 3)), 3);
    // X = 4 is the first column past the area. Reading a record there throws instead of giving an
    // unvisited one.
    EXPECT_THROW(graph.GetCellRecord(PackedCell(4, 2)), IndexOutOfRangeError);
    SparsePathGraph sparse({}, 4);
    // With an empty edge function the graph has nothing to offer, and must answer an empty list
    // instead of failing.
    EXPECT_TRUE(sparse.GetConnections(PackedCell(1, 1), {}).empty());
}

} // namespace PathGraphTests
} // namespace Veltor::Common
