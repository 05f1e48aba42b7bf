/*
 * Checks path searches on small painted maps: the paths they return, the records they leave and
 * the order in which they expand cells. Hand-made cases pin exact costs, random maps are compared
 * with a Dijkstra run from Boost, and whole-map searches are compared with ones held inside an
 * area. A world must be painted and its costs set before a search runs, since the search reads
 * them through the world's movement rules. Straight steps cost 10 and diagonal ones 14 unless a
 * test changes the terrain costs.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"

#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"
#include "Veltor.Game/Primitives/MtRandom.h"

#include "../MovementFixtures.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace PathSearchTests {

using Testing::MovementWorld;

// Rock is impassable in these tests unless a test says otherwise.
struct SearchWorld : MovementWorld {
    explicit SearchWorld(int32_t size = 12) : MovementWorld("", size, size) {
        // 0x7fff is the cost that marks ground as impassable. A test that wants passable rock
        // overwrites it before its first search loads the rules.
        config.TerrainCosts.Get("Rock").Cost = 0x7fff;
    }
    PathSearch To(PackedCell from, PackedCell to, int32_t weight = 100, int32_t flags = 0) {
        // The pool is made at the first search and then shared by later ones, so several searches
        // of one world can be alive together, as in the bidirectional test.
        if (pool == nullptr) pool = std::make_unique<SearchGridPool>(*map);
        return PathSearch::ToTarget(*pool, Rules(), nullptr, {from}, to, 3, weight, {}, nullptr, flags);
    }
    // A member of the derived struct is destroyed before those of the base, so the pool goes
    // before the map it was made from.
    std::unique_ptr<SearchGridPool> pool;
};

TEST(PathSearch, FindsPathsGoalFirst) {
    SearchWorld w;
    auto search = w.To(PackedCell(1, 1), PackedCell(5, 1));
    const CellPath path = search.FindPathToGoal();
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front(), PackedCell(5, 1));
    EXPECT_EQ(path.back(), PackedCell(1, 1));
    // Four straight steps of 10; the start cell itself costs nothing.
    EXPECT_EQ(search.Graph().GetCellRecord(PackedCell(5, 1)).Cost, 40);

    auto same = w.To(PackedCell(3, 3), PackedCell(3, 3));
    // A start that is already the goal gives a path of that one cell, not an empty one.
    EXPECT_EQ(same.FindPathToGoal(), CellPath{PackedCell(3, 3)});

    // A wall across the map leaves no path; the shared empty path comes back.
    for (int32_t y = 0; y < 12; ++y) w.SetRock(PackedCell(6, y));
    // The rules and the pool have already served two searches here, so this also shows that rock
    // painted later is seen by a new search.
    auto blocked = w.To(PackedCell(1, 1), PackedCell(9, 1));
    EXPECT_TRUE(blocked.FindPathToGoal().empty());
}

TEST(PathSearch, UniformCostFindsTheCheapestGoal) {
    SearchWorld w;
    w.config.TerrainCosts.Get("Rock").Cost = 200;
    // The near goal (4, 2) sits behind expensive rock, the far one (1, 8) on open ground.
    for (int32_t x = 0; x < 12; ++x) w.SetRock(PackedCell(x, 3));
    for (int32_t x = 3; x < 6; ++x) w.SetRock(PackedCell(x, 1));
    w.SetRock(PackedCell(4, 2));
    SearchGridPool pool(*w.map);
    // Both goals are three steps from (1, 5). The far one costs 3 * 10 = 30, while the near one
    // means entering rock in row 3 and again at (4, 2), at 200 or more each time. A search that
    // counted steps instead of cost could return the wrong one.
    auto search = PathSearch::FromPoint(
        pool, w.Rules(), nullptr, {PackedCell(1, 5)},
        [](PackedCell c) { return c == PackedCell(4, 2) || c == PackedCell(1, 8); }, 3, {}, nullptr, false);
    const CellPath path = search.FindPathToGoal();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), PackedCell(1, 8));
}

TEST(PathSearch, ReachingAnOpenCellCheaperRewritesIt) {
    SearchWorld w;
    std::vector<std::tuple<PackedCell, PackedCell, int32_t, int32_t>> relaxed;
    SearchGridPool pool(*w.map);
    // Towards (2, 0) the start (2, 2) is queued at 20 and (2, 3), seeded at a
    // cost of 50, at 30: (2, 2) is expanded first and reaches (2, 3) for 10.
    auto search = PathSearch::ToTarget(
        pool, w.Rules(), nullptr, {PackedCell(2, 2)}, PackedCell(2, 0), 3, 100, {}, nullptr, 0, {}, std::nullopt,
        [&](PackedCell a, PackedCell b, int32_t g, int32_t e) { relaxed.emplace_back(a, b, g, e); });
    // Seeding comes after the search is built and before the first expansion, so both cells are
    // open when (2, 2) is taken.
    search.AddInitialCell(PackedCell(2, 3), [](PackedCell) { return 50; });
    ASSERT_TRUE(search.CanExpand());
    EXPECT_EQ(search.Expand(), PackedCell(2, 2));
    const SearchCellRecord r = search.Graph().GetCellRecord(PackedCell(2, 3));
    EXPECT_EQ(r.Cost, 10);
    // 40 is the new cost of 10 plus the kept estimate of 30.
    EXPECT_EQ(r.EstimatedTotal, 40); // the weighted estimate of its seeding is kept
    EXPECT_EQ(r.Previous, PackedCell(2, 2));
    // The start lies away from the edges on open ground, so each of its eight neighbours is
    // relaxed and told once.
    EXPECT_EQ(relaxed.size(), 8u);
    EXPECT_EQ(std::count(relaxed.begin(), relaxed.end(), std::tuple(PackedCell(2, 2), PackedCell(2, 3), 10, 30)), 1);
    // The goal lies the other way: (2, 3) stays open as it was rewritten.
    const CellPath path = search.FindPathToGoal();
    EXPECT_EQ(path, (CellPath{PackedCell(2, 0), PackedCell(2, 1), PackedCell(2, 2)}));
    // The goal is reached at a cost of 20, below the total of 40 held by (2, 3), so that cell is
    // never taken and its record must not change.
    EXPECT_EQ(search.Graph().GetCellRecord(PackedCell(2, 3)), r);
}

TEST(PathSearch, BidirectionalPathsHoldTheMeetingCellOnce) {
    SearchWorld w;
    // The wall leaves only rows 9 to 11 open, so the two searches have to meet on a detour and not
    // on a straight line.
    for (int32_t y = 0; y < 9; ++y) w.SetRock(PackedCell(5, y));
    auto forward = w.To(PackedCell(1, 1), PackedCell(9, 1));
    // The flag 0x100 makes the search run backward. Its start is the forward search's target and
    // its target the forward search's start.
    auto backward = w.To(PackedCell(9, 1), PackedCell(1, 1), 100, 0x100);
    const CellPath path = PathSearch::FindBidiPath(forward, backward);
    ASSERT_FALSE(path.empty());
    // Unlike FindPathToGoal, the joined path begins at the forward search's start.
    EXPECT_EQ(path.front(), PackedCell(1, 1));
    EXPECT_EQ(path.back(), PackedCell(9, 1));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const CellOffset d = path[i] - path[i - 1];
        // If the meeting cell were taken from both halves, two equal neighbours in the list would
        // give a zero offset here. An offset above 1 would mean a gap at the seam.
        EXPECT_TRUE(d != CellOffset::Zero && std::abs(d.X) <= 1 && std::abs(d.Y) <= 1) << i;
        // Comparing with all earlier cells also catches a repeat that is not adjacent, such as a
        // loop around the meeting cell.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(path[i], path[j]);
    }
}

TEST(PathSearch, BackwardSearchesSkipStartsTheMoverCannotEnter) {
    SearchWorld w;
    w.SetRock(PackedCell(4, 4));
    auto backward = w.To(PackedCell(4, 4), PackedCell(1, 1), 100, 0x100);
    // The start of a backward search is where the mover would arrive, so it must be enterable.
    // With its only start refused, the search has nothing to expand.
    EXPECT_FALSE(backward.CanExpand());
    auto forward = w.To(PackedCell(4, 4), PackedCell(1, 1));
    // A forward search starts where the mover already stands, so the same rock cell is accepted.
    EXPECT_TRUE(forward.CanExpand());
    // With offsets 3 and 5 this is 80 - 18 = 62, the same as three diagonal steps (42) and two
    // straight ones (20).
    EXPECT_EQ(PathSearch::MakeMinCostEstimator(w.Rules())(PackedCell(0, 0), PackedCell(3, 5)), 10 * 8 + 3 * (14 - 20));
}

TEST(PathSearch, TheOctileEstimateAndTheGoalOfATarget) {
    SearchWorld w;
    // The estimate scales with the least terrain cost, so this has to be set before the rules are
    // loaded by the estimator call.
    w.config.TerrainCosts.Get("Clear").Cost = 100;
    struct Case {
        PackedCell from;
        int32_t estimate;
    };
    // Diagonal steps cost 141 at a least cost of 100.
    const Case cases[] = {{PackedCell(3, 5), 623},
                          {PackedCell(0, 4), 400},
                          {PackedCell(4, 4), 564},
                          {PackedCell(0, 0), 0},
                          {PackedCell(0, 0, 1), 0}};
    const auto estimate = PathSearch::MakeMinCostEstimator(w.Rules());
    // For (3, 5) the smaller offset gives 3 diagonal steps and the rest 2 straight ones: 3 * 141 +
    // 2 * 100 = 623.
    for (const Case& c : cases) EXPECT_EQ(estimate(c.from, PackedCell(0, 0)), c.estimate) << c.from.ToString();
    // The same cell on another layer is estimated at nothing, yet it is not the target.
    auto search = w.To(PackedCell(5, 5), PackedCell(2, 2));
    EXPECT_TRUE(search.Goal()(PackedCell(2, 2)));
    // The goal test compares the layer as well as X and Y. A test on coordinates alone would end
    // the search on the wrong layer.
    EXPECT_FALSE(search.Goal()(PackedCell(2, 2, 1)));
}

// The optimum over the full 8-neighbourhood (straight 10, diagonal 14), or
// INT32_MAX when the target cannot be reached.
int32_t ReferenceCost(const std::vector<uint8_t>& blocked, int32_t size, PackedCell from, PackedCell to) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, int32_t>>;
    // Cell (x, y) is vertex y * size + x, the same index that blocked uses.
    Graph g(static_cast<std::size_t>(size * size));
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            for (CellOffset d : CellOffset::Directions) {
                const int32_t nx = x + d.X, ny = y + d.Y;
                // Only the cell being entered is checked. Blocked cells keep outgoing edges, but
                // nothing leads into them, so they matter only if the start is blocked, which the
                // caller must rule out. Diagonals between two blocked cells are allowed.
                if (nx < 0 || ny < 0 || nx >= size || ny >= size || blocked[static_cast<std::size_t>(ny * size + nx)])
                    continue;
                // The product of the offsets is nonzero only when both are, that is for a diagonal
                // step.
                boost::add_edge(static_cast<std::size_t>(y * size + x), static_cast<std::size_t>(ny * size + nx),
                                d.X * d.Y != 0 ? 14 : 10, g);
            }
    std::vector<int32_t> distance(boost::num_vertices(g));
    boost::dijkstra_shortest_paths(g, static_cast<std::size_t>(from.Y() * size + from.X()),
                                   boost::distance_map(distance.data()));
    // Boost leaves vertices it cannot reach at the largest value of the distance type.
    const int32_t d = distance[static_cast<std::size_t>(to.Y() * size + to.X())];
    return d == std::numeric_limits<int32_t>::max() ? INT32_MAX : d;
}

TEST(PathSearch, AgreesWithTheReferenceOnRandomMaps) {
    constexpr int32_t size = 20;
    // The fixed seed gives the same maps on each run, so a failing round can be repeated.
    MtRandom random(42);
    int32_t mismatchedExistence = 0, optimal = 0, found = 0;
    for (int32_t round = 0; round < 60; ++round) {
        SearchWorld w(size);
        std::vector<uint8_t> blocked(size * size, 0);
        // The share of rock cycles through 10, 18, 26 and 34 percent; round 5, for example, has 5
        // % 4 = 1 and so 18. The denser maps are there to give unreachable targets as well.
        const int32_t density = 10 + round % 4 * 8;
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
                if (random.Next(100) < density) {
                    blocked[static_cast<std::size_t>(y * size + x)] = 1;
                    w.SetRock(PackedCell(x, y));
                }
        const PackedCell from(random.Next(size), random.Next(size)), to(random.Next(size), random.Next(size));
        // Both ends are cleared in the reference array and on the map alike. Clearing only one
        // would make the two models search different maps.
        blocked[static_cast<std::size_t>(from.Y() * size + from.X())] = 0;
        blocked[static_cast<std::size_t>(to.Y() * size + to.X())] = 0;
        w.map->Tiles().Set(from, TerrainTileRef(1, 0));
        w.map->Tiles().Set(to, TerrainTileRef(1, 0));
        const int32_t reference = ReferenceCost(blocked, size, from, to);
        auto search = w.To(from, to);
        const CellPath path = search.FindPathToGoal();
        // The search must find a path exactly when the reference does.
        if (path.empty() != (reference == INT32_MAX)) ++mismatchedExistence;
        if (path.empty()) continue;
        ++found;
        const int32_t cost = search.Graph().GetCellRecord(to).Cost;
        // A cost below the optimum would mean a step through rock or a step counted too cheaply.
        EXPECT_GE(cost, reference) << "round " << round;
        if (cost == reference) ++optimal;
    }
    // Both counts go into the test report, which helps when the equality below fails.
    RecordProperty("optimal", optimal);
    RecordProperty("found", found);
    EXPECT_EQ(mismatchedExistence, 0);
    // At the weight of 100 that To uses by default, every path found must be optimal, not merely
    // valid.
    EXPECT_EQ(optimal, found);
}

// A whole-map search reads the cells away from the map's edges by their
// entries in the grids; the same search held inside an area (or bounds that
// take in the whole map) reads every cell one by one. Both must expand the
// same cells in the same order and leave the same records, whatever the
// heights, occupants, check level, lane bias, direction and custom cost.
TEST(PathSearch, AWholeMapSearchExpandsAsOneHeldInsideTheMap) {
    constexpr int32_t size = 16;
    struct Case {
        bool heights;
        int32_t checkLevel;
        int32_t flags;
        bool customCost;
    };
    // In the flags, bit 1 is the lane bias and 0x100 the backward direction, so 0x101 asks for
    // both.
    const Case cases[] = {{false, 0, 0, false}, {false, 3, 0, false}, {false, 1, 1, true},    {false, 2, 0x100, false},
                          {true, 3, 0, false},  {true, 2, 1, true},   {true, 1, 0x101, false}};
    const MoverIdentity mover{nullptr, 1, 1};
    // Owner bits 2 and 4 differ from the mover's 1, while ally shares it, so the check levels have
    // different kinds of occupants to decide on.
    const CellOccupant blocker{nullptr, 2, 2, false, false, false, false, 0, false, 0};
    const CellOccupant ally{nullptr, 1, 1, true, false, false, false, 0, false, 0};
    const CellOccupant passing{nullptr, 4, 4, true, true, false, false, 0, false, 0};
    for (const Case& c : cases) {
        MovementWorld w(c.heights ? "MaximumTerrainHeight: 4\n" : "", size, size);
        // Seeded anew for each case, so the cases share one layout and differ only in the settings
        // listed above.
        MtRandom random(7);
        const PackedCell from(2, 3), to(13, 12);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const PackedCell cell(x, y);
                // Neighbouring heights mostly differ by 0 or 1, but the wrap from 3 to 0 makes a
                // cliff: (8, 4) gives 2 + 1 = 3 and (9, 4) gives (3 + 1) % 4 = 0.
                if (c.heights) w.map->Heights().Set(cell, static_cast<uint8_t>((x / 3 + y / 4) % 4));
                // Both ends stay unpainted, so that a search does not end at once for lack of an
                // enterable start.
                if (cell == from || cell == to) continue;
                const int32_t roll = random.Next(100);
                if (roll < 12)
                    w.SetWater(cell);
                else if (roll < 30)
                    w.SetRock(cell);
            }
        w.SetWater(PackedCell(13, 11)); // next to the target: a backward search may step in
        // Occupants placed before the rules load and after (whose summaries are then stale).
        w.occupancy.Place(PackedCell(5, 5), blocker);
        w.occupancy.Place(PackedCell(0, 7), ally);
        w.Rules();
        w.occupancy.Place(PackedCell(8, 6), passing);
        w.occupancy.Place(PackedCell(9, 9), ally);
        w.occupancy.Place(PackedCell(15, 12), blocker);
        w.occupancy.Place(PackedCell(7, 10), blocker);
        const CustomCostFunction custom = [](PackedCell cell) {
            if (cell == PackedCell(6, 8)) return INT32_MAX;
            return (cell.X() * 3 + cell.Y()) % 7;
        };
        const CustomCostFunction cost = c.customCost ? custom : CustomCostFunction();
        SearchGridPool pool(*w.map);
        // Pairing each cell with its record lets one vector comparison check order, costs and
        // predecessors together.
        const auto expandAll = [&](PathSearch search) {
            std::vector<std::pair<PackedCell, SearchCellRecord>> expanded;
            for (const PackedCell cell : search.ExpandAll())
                expanded.emplace_back(cell, search.Graph().GetCellRecord(cell));
            return expanded;
        };
        const std::string name =
            fmt::format("heights {} level {} flags {:#x} custom {}", c.heights, c.checkLevel, c.flags, c.customCost);
        const auto whole = expandAll(
            PathSearch::ToTarget(pool, w.Rules(), &mover, {from}, to, c.checkLevel, 100, cost, nullptr, c.flags));
        const auto inArea =
            expandAll(PathSearch::ToTarget(pool, w.Rules(), &mover, {from}, to, c.checkLevel, 100, cost, nullptr,
                                           c.flags, {}, CellRegion(PackedCell(0, 0), PackedCell(size, size))));
        // Without a least size, two searches that both stopped early would compare as equal.
        EXPECT_GT(whole.size(), 60u) << name;
        EXPECT_EQ(whole, inArea) << name;
        // The nearest-cell search over the whole map and within bounds,
        // against a uniform-cost search held inside the same area.
        const bool lane = (c.flags & 1) != 0;
        for (const std::optional<CellRegion> bounds :
             {std::optional<CellRegion>(),
              std::optional<CellRegion>(CellRegion(PackedCell(1, 2), PackedCell(14, 15)))}) {
            // The goal test never holds, so the search runs on until no cell it can reach is left.
            const auto nearest = expandAll(PathSearch::FromPoint(
                pool, w.Rules(), &mover, {from}, [](PackedCell) { return false; }, c.checkLevel, cost, nullptr, lane,
                {}, bounds));
            // Weight 0 and a zero estimate leave only the cost to order the cells. The backward
            // flag is dropped because the search it is compared with is given only the lane bias.
            const auto uniform = expandAll(PathSearch::ToTarget(
                pool, w.Rules(), &mover, {from}, to, c.checkLevel, 0, cost, nullptr, lane ? 1 : 0,
                [](PackedCell, bool) { return 0; },
                bounds.value_or(CellRegion(PackedCell(0, 0), PackedCell(size, size)))));
            EXPECT_GT(nearest.size(), 60u) << name;
            EXPECT_EQ(nearest, uniform) << name << (bounds ? " within bounds" : "");
        }
    }
}

} // namespace PathSearchTests
} // namespace Veltor::Common
