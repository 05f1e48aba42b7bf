/*
 * Tests the graph that cuts a map into blocks of 10 x 10 cells, gives a node to each connected
 * group of passable cells in a block, and answers from the links between nodes whether two cells
 * are connected. A test shapes a MovementWorld, builds the graph over its rules and occupancy, and
 * then asks it questions. The last constructor argument selects terrain alone (0) or terrain with
 * static blockers (1). Later changes arrive through events that mark blocks dirty, and the next
 * query brings those blocks up to date. Graphs are declared after the world they listen to, so
 * they are destroyed first.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathQueries.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "../MovementFixtures.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace HierarchicalPathGraphTests {

using Testing::MovementWorld;

TEST(HierarchicalPathGraph, CutsTheMapIntoClippedBlocks) {
    // 64 x 12 cells give 7 columns and 2 rows of blocks, the last ones cut short by the map edge.
    MovementWorld w("", 64, 12);
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
    EXPECT_EQ(graph.Columns(), 7);
    EXPECT_EQ(graph.Rows(), 2);
    // Blocks are numbered row by row: (63, 11) is in column 6 of row 1, so 1 * 7 + 6 = 13.
    EXPECT_EQ(graph.BlockIndex(PackedCell(63, 11)), 13);
    EXPECT_EQ(graph.BlockTopLeft(13), PackedCell(60, 10));
    const CellRegion last = graph.BlockRegion(PackedCell(61, 3));
    EXPECT_EQ(last.TopLeft(), PackedCell(60, 0));
    // Columns 60 to 63 remain for the last block, while row 0 has its full height of 10.
    EXPECT_EQ(last.Width(), 4);
    EXPECT_EQ(last.Height(), 10);
    // Open ground: every block is one group, and all of them one domain.
    for (int32_t i = 0; i < 14; ++i) {
        // A block whose layer forms one group stores just that group and leaves the per-cell table
        // empty.
        EXPECT_TRUE(graph.Block(i).SingleGroupOfLayer.at(0).has_value()) << i;
        EXPECT_TRUE(graph.Block(i).GroupOfCell.empty()) << i;
    }
    EXPECT_TRUE(graph.AreCellsConnected(PackedCell(0, 0), PackedCell(63, 11)));
    // X = 64 is one column past the edge; a cell off the map is connected to nothing.
    EXPECT_FALSE(graph.AreCellsConnected(PackedCell(0, 0), PackedCell(64, 11)));
}

TEST(HierarchicalPathGraph, DiamondMapsAreCutInCellCoordinates) {
    MovementWorld w("Type: Diamond\n", 8, 20);
    const CellRegion bounds = HierarchicalPathGraph::MapBoundsRegion(*w.map);
    // The last storage cell (7, 19) is cell (17, 2); the last column is 7.
    EXPECT_EQ(bounds.TopLeft(), PackedCell(0, -7));
    // The bottom right corner is exclusive: the largest X is 17, hence 18. The box spans 18 x 17 =
    // 306 positions for 160 map cells, so many of its positions are off the map.
    EXPECT_EQ(bounds.BottomRight(), PackedCell(18, 10));
    // Every cell of the map lies inside.
    for (int32_t v = 0; v < 20; ++v)
        for (int32_t u = 0; u < 8; ++u) EXPECT_TRUE(bounds.Contains(MapCoord(u, v).ToCell(1))) << u << "," << v;

    // The storage row equals X + Y, as (17, 2) in row 19 shows. A diagonal step of (1, 1)
    // therefore skips a row, and a single row of water would not hold.
    const PackedCell top = MapCoord(3, 1).ToCell(1), bottom = MapCoord(4, 18).ToCell(1);
    // Two storage rows of water cut the map in two; one gap joins it again.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v : {9, 10}) w.SetWater(MapCoord(u, v).ToCell(1));
    {
        HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
        EXPECT_FALSE(graph.AreCellsConnected(top, bottom));
        // Both cells lie above the water, so the cut has not split the upper part.
        EXPECT_TRUE(graph.AreCellsConnected(top, MapCoord(6, 2).ToCell(1)));
        // Opened after the graph was built and answered, so the next answer depends on the change
        // reaching it.
        w.SetClear(MapCoord(2, 9).ToCell(1));
        w.SetClear(MapCoord(2, 10).ToCell(1));
        EXPECT_TRUE(graph.AreCellsConnected(top, bottom));
        SearchGridPool pool(*w.map);
        HierarchicalPathQueries queries(graph, pool);
        const CellPath path = queries.FindPathBetween(nullptr, top, bottom, 0, 125, {}, nullptr, 0);
        ASSERT_FALSE(path.empty());
        // Paths are returned goal first, so the cell passed second is at the front.
        EXPECT_EQ(path.front(), bottom);
        EXPECT_EQ(path.back(), top);
        // The search works in a box that is larger than the diamond, so its cells are checked
        // against the map itself.
        for (PackedCell c : path) EXPECT_TRUE(w.map->Contains(c)) << c.X() << "," << c.Y();
    }
}

TEST(HierarchicalPathGraph, RepresentativeCells) {
    std::vector<PackedCell> corridor;
    for (int32_t x = 0; x < 5; ++x) corridor.emplace_back(x, 0);
    // The middle of the box around the cells, here X = 0 to 4, is taken if it is a member.
    EXPECT_EQ(HierarchicalPathGraph::RepresentativeCell(corridor, 0), PackedCell(2, 0));
    // An L whose box centre (2, 2) is not a member: the first of the nearest.
    const std::vector<PackedCell> ell = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    // (0, 2) and (2, 4) are both 2 away from the centre; (0, 2) comes earlier in the list.
    EXPECT_EQ(HierarchicalPathGraph::RepresentativeCell(ell, 0), PackedCell(0, 2));
    // An empty list gives the zero cell instead of an error.
    EXPECT_EQ(HierarchicalPathGraph::RepresentativeCell({}, 0), PackedCell(0, 0));
}

TEST(HierarchicalPathGraph, FollowsPassabilityChanges) {
    MovementWorld w("", 20, 10);
    // A wall down column 5 splits block 0 and cuts the map in two.
    for (int32_t y = 0; y < 10; ++y) w.SetWater(PackedCell(5, y));
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
    EXPECT_FALSE(graph.Block(0).SingleGroupOfLayer.at(0).has_value());
    // Once split, the block lists its passable cells one by one: 100 less the 10 water cells.
    EXPECT_EQ(graph.Block(0).GroupOfCell.size(), 90u);
    // One node for columns 0 to 4 and one for columns 6 to 9.
    EXPECT_EQ(graph.Block(0).Nodes().size(), 2u);
    EXPECT_FALSE(graph.AreCellsConnected(PackedCell(1, 1), PackedCell(15, 1)));

    w.SetRock(PackedCell(12, 3)); // 10 -> 20: still passable
    // The graph stores passability, not cost, so a dearer cell that stays open must not trigger a
    // rebuild.
    EXPECT_FALSE(graph.IsBlockDirty(1));
    w.SetRock(PackedCell(5, 4)); // 0x7fff -> 20: the wall opens
    EXPECT_TRUE(graph.IsBlockDirty(0));
    EXPECT_TRUE(graph.AreCellsConnected(PackedCell(1, 1), PackedCell(15, 1)));
    // The query above rebuilt the block and cleared its mark.
    EXPECT_FALSE(graph.IsBlockDirty(0));
    w.SetWater(PackedCell(5, 4));
    EXPECT_FALSE(graph.AreCellsConnected(PackedCell(1, 1), PackedCell(15, 1)));
}

// The fallback applies to the start cell alone: a blocked start uses the nodes around it, a
// blocked target is unreachable. The answer therefore depends on the order of the arguments.
TEST(HierarchicalPathGraph, ACellWithoutANodeConnectsThroughItsNeighbours) {
    MovementWorld w("", 20, 10);
    w.SetWater(PackedCell(3, 3));
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
    EXPECT_TRUE(graph.AreCellsConnected(PackedCell(3, 3), PackedCell(15, 5)));
    EXPECT_FALSE(graph.AreCellsConnected(PackedCell(15, 5), PackedCell(3, 3)));
}

TEST(HierarchicalPathGraph, BlocksLinkOnlyWithinTheMapAndOnceAcrossACorner) {
    MovementWorld w("", 20, 20);
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
    const PackedCell corners[] = {PackedCell(5, 5), PackedCell(15, 5), PackedCell(5, 15), PackedCell(15, 15)};
    std::vector<PackedCell> nodes;
    for (PackedCell c : corners) {
        // On open ground a block has one node, so these four cells stand for the four blocks of
        // the 20 x 20 map.
        const std::optional<PackedCell> node = graph.NodeOf(c, true);
        ASSERT_TRUE(node.has_value()) << c.ToString();
        nodes.push_back(*node);
    }
    for (PackedCell node : nodes) {
        // Each of the four blocks touches the other three and nothing beyond the edge.
        const std::vector<PathStep> steps = graph.NodeConnections(node);
        EXPECT_EQ(steps.size(), 3u) << node.ToString();
        for (const PathStep& step : steps)
            EXPECT_TRUE(graph.Bounds().Contains(step.Destination)) << step.Destination.ToString();
    }
    // The blocks meeting only at a corner are linked by one connection.
    int32_t diagonal = 0;
    // The comparison adds 1 per matching step, so a duplicate link would give 2.
    for (const PathStep& step : graph.NodeConnections(nodes[0])) diagonal += step.Destination == nodes[3];
    EXPECT_EQ(diagonal, 1);
}

// Mode 1 closes cells held by static occupants but ignores active ground movers, which can drive
// away. The wall at column 8 and the movers at column 12 tell the two apart.
TEST(HierarchicalPathGraph, StaticBlockersCloseCellsInModeOne) {
    MovementWorld w("", 20, 10);
    CellOccupant wall, mover;
    wall.OwnerBits = 1;
    mover.ActiveGroundMover = true;
    for (int32_t y = 0; y < 10; ++y) w.occupancy.Place(PackedCell(8, y), wall);
    for (int32_t y = 0; y < 10; ++y) w.occupancy.Place(PackedCell(12, y), mover);
    HierarchicalPathGraph terrainOnly(w.Rules(), w.occupancy, 0);
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 1);
    // Mode 0 looks at terrain only, so neither column of occupants matters.
    EXPECT_TRUE(terrainOnly.AreCellsConnected(PackedCell(1, 1), PackedCell(15, 1)));
    EXPECT_FALSE(graph.AreCellsConnected(PackedCell(1, 1), PackedCell(9, 1)));
    EXPECT_TRUE(graph.AreCellsConnected(PackedCell(9, 1), PackedCell(15, 1)));
    // Clearing one cell raises CellChanged, which marks block 0 (columns 0 to 9) and opens the
    // wall.
    w.occupancy.ClearCell(PackedCell(8, 6));
    EXPECT_TRUE(graph.IsBlockDirty(0));
    EXPECT_TRUE(graph.AreCellsConnected(PackedCell(1, 1), PackedCell(9, 1)));
    // Modes other than 0 and 1 are rejected in the constructor.
    EXPECT_THROW(HierarchicalPathGraph(w.Rules(), w.occupancy, 2), ArgumentOutOfRangeError);
}

TEST(HierarchicalPathGraph, AClassWithoutTerrainBuildsNothing) {
    MovementWorld w;
    // Replaced before the first Rules() call, so the rules are built without any passable terrain.
    w.config.TerrainCosts = OrderedMap<std::string, TerrainCostEntry>();
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 1);
    EXPECT_TRUE(graph.IsUnused());
    // Even two neighbouring clear cells are unconnected when the graph is unused.
    EXPECT_FALSE(graph.AreCellsConnected(PackedCell(1, 1), PackedCell(1, 2)));
    EXPECT_EQ(graph.SnapshotGraph().first, nullptr);
    // An unused graph does not subscribe, so it costs nothing when the terrain changes.
    EXPECT_EQ(w.rules->CostChanged.Count(), 0u);
}

TEST(HierarchicalPathGraph, DestroyedGraphsStopListening) {
    MovementWorld w;
    {
        HierarchicalPathGraph graph(w.Rules(), w.occupancy, 1);
        EXPECT_EQ(w.rules->CostChanged.Count(), 1u);
    }
    EXPECT_EQ(w.rules->CostChanged.Count(), 0u);
    EXPECT_EQ(w.occupancy.CellChanged.Count(), 1u); // the rules' own handler
    // Raises terrain and height changes with the graph gone; a handler left behind would run on a
    // destroyed object.
    w.SetWater(PackedCell(2, 2));
    w.map->Heights().Set(PackedCell(2, 2), uint8_t{1});
}

// Compares the graph with a plain component search over single cells on random maps. At 30 x 30
// there are nine blocks, so links across edges and corners are covered too.
TEST(HierarchicalPathGraph, AgreesWithConnectedComponents) {
    constexpr int32_t size = 30;
    // The fixed seed repeats the same maps and probes on every run, so a failing round can be
    // reproduced.
    MtRandom random(7);
    for (int32_t round = 0; round < 12; ++round) {
        MovementWorld w("", size, size);
        std::vector<uint8_t> blocked(size * size, 0);
        // Cycles through 20, 28, 36 and 44 percent water: round 6 gives 20 + 2 * 8 = 36.
        const int32_t density = 20 + round % 4 * 8;
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
                if (random.Next(100) < density) {
                    blocked[static_cast<std::size_t>(y * size + x)] = 1;
                    w.SetWater(PackedCell(x, y));
                }
        using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
        Graph g(static_cast<std::size_t>(size * size));
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
                for (CellOffset d : CellOffset::Directions) {
                    const int32_t nx = x + d.X, ny = y + d.Y;
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
                    // Blocked cells get no edges and remain components of their own.
                    if (blocked[static_cast<std::size_t>(y * size + x)] ||
                        blocked[static_cast<std::size_t>(ny * size + nx)])
                        continue;
                    // A pair may be added from both of its ends; parallel edges do not change the
                    // components.
                    boost::add_edge(static_cast<std::size_t>(y * size + x), static_cast<std::size_t>(ny * size + nx),
                                    g);
                }
        std::vector<int32_t> component(boost::num_vertices(g));
        boost::connected_components(g, component.data());
        HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
        int32_t mismatches = 0;
        for (int32_t probe = 0; probe < 200; ++probe) {
            const int32_t a = random.Next(size * size), b = random.Next(size * size);
            // Skipped because the two sides differ here by design: the graph lets a blocked start
            // connect through its neighbours, while the reference leaves it isolated.
            if (blocked[static_cast<std::size_t>(a)] || blocked[static_cast<std::size_t>(b)]) continue;
            const bool expected = component[static_cast<std::size_t>(a)] == component[static_cast<std::size_t>(b)];
            // Turns the index back into a cell: 67 is X = 7, Y = 2.
            if (graph.AreCellsConnected(PackedCell(a % size, a / size), PackedCell(b % size, b / size)) != expected)
                ++mismatches;
        }
        // Mismatches are counted so that a bad round reports once and not for each probe.
        EXPECT_EQ(mismatches, 0) << "round " << round;
    }
}

} // namespace HierarchicalPathGraphTests
} // namespace Veltor::Common
