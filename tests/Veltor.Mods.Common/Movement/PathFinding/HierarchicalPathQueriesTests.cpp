/*
 * Runs path queries on small generated maps and checks their paths, which kinds of search they
 * start, and what an observer is told. A test world paints its terrain first; the graph, grid pool
 * and query object are then built together at the first query and kept for the later ones. The
 * random maps compare the answers with the graph's own connectivity, estimates under two weights
 * with each other, and a fixed series of queries with a pinned hash.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathQueries.h"

#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathQueryObserver.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include "../MovementFixtures.h"

#include <gtest/gtest.h>

#include <map>

namespace Veltor::Common {
namespace HierarchicalPathQueriesTests {

using Testing::MovementWorld;

// Counts what it is told and sees.
struct CountingObserver final : PathQueryObserver {
    void BeginQuery(const MoverIdentity*, const std::vector<PackedCell>& sources,
                    std::optional<PackedCell> target) override {
        begun.emplace_back(sources, target);
    }
    // The callback captures this, so the observer must outlive the searches that report to it.
    // Cell steps and abstract steps go to separate counters, which lets a test tell which kind of
    // search ran.
    SearchObserver ObserverFor(const MoverIdentity*) override {
        return [this](PackedCell, PackedCell, int32_t, int32_t) { ++cellSteps; };
    }
    SearchObserver AbstractObserverFor(const MoverIdentity*) override {
        return [this](PackedCell, PackedCell, int32_t, int32_t) { ++abstractSteps; };
    }
    std::vector<std::pair<std::vector<PackedCell>, std::optional<PackedCell>>> begun;
    int32_t cellSteps = 0, abstractSteps = 0;
};

struct QueryWorld : MovementWorld {
    explicit QueryWorld(int32_t width = 60, int32_t height = 40) : MovementWorld("", width, height) {}
    // Only the first call builds anything, so an observer passed to a later call is ignored.
    // Terrain belongs before that call too, if it is to be there when the graph is built.
    HierarchicalPathQueries& Queries(PathQueryObserver* observer = nullptr) {
        if (queries == nullptr) {
            graph = std::make_unique<HierarchicalPathGraph>(Rules(), occupancy, 0);
            pool = std::make_unique<SearchGridPool>(*map);
            queries = std::make_unique<HierarchicalPathQueries>(*graph, *pool, observer);
        }
        return *queries;
    }
    CellPath Between(PackedCell s, PackedCell t) {
        return Queries().FindPathBetween(nullptr, s, t, 0, 125, {}, nullptr, 0);
    }
    // The query object is built from references to the graph and the pool. Members are destroyed
    // in reverse order, so it must stay declared last to go first.
    std::unique_ptr<HierarchicalPathGraph> graph;
    std::unique_ptr<SearchGridPool> pool;
    std::unique_ptr<HierarchicalPathQueries> queries;
};

// Paths run goal first, so the front is the target and the back is the source. Each step must move
// to one of the eight neighbours; the terrain under the path is not checked. The ASSERT leaves
// only this helper, and the calling test goes on.
void ExpectWalkable(const CellPath& path, PackedCell from, PackedCell to) {
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), to);
    EXPECT_EQ(path.back(), from);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const CellOffset d = path[i] - path[i - 1];
        EXPECT_TRUE(d != CellOffset::Zero && std::abs(d.X) <= 1 && std::abs(d.Y) <= 1) << i;
    }
}

TEST(HierarchicalPathQueries, NearOpenTargetsAreFoundLocally) {
    QueryWorld w;
    const CellPath path = w.Between(PackedCell(5, 5), PackedCell(15, 5));
    ExpectWalkable(path, PackedCell(5, 5), PackedCell(15, 5));
    // Ten open columns apart, the pair is settled by a single cell search without touching the
    // abstract graph.
    EXPECT_EQ(w.queries->AbstractSearchesStarted(), 0);
    EXPECT_EQ(w.queries->CellSearchesStarted(), 1);
}

TEST(HierarchicalPathQueries, AnObserverIsToldOfEachQueryAndSeesItsSearches) {
    QueryWorld w;
    CountingObserver observer;
    // The observer has to go in here: Between calls Queries without one, and would build the
    // object unobserved.
    w.Queries(&observer);
    const PackedCell s(5, 5), near(15, 5), far(55, 35);
    ASSERT_FALSE(w.Between(s, near).empty());
    ASSERT_EQ(observer.begun.size(), 1u);
    EXPECT_EQ(observer.begun[0].first, std::vector<PackedCell>{s});
    EXPECT_EQ(observer.begun[0].second, near);
    EXPECT_GT(observer.cellSteps, 0);
    EXPECT_EQ(observer.abstractSteps, 0);

    // Too far for the local search: told again as it goes on abstractly.
    ASSERT_FALSE(w.Between(s, far).empty());
    // The list is not cleared between the queries, so two entries mean one for the near target and
    // one for the far one.
    EXPECT_EQ(observer.begun.size(), 2u);
    EXPECT_GT(observer.abstractSteps, 0);
}

TEST(HierarchicalPathQueries, ATargetBehindALongWallGoesOnAbstractly) {
    QueryWorld w;
    // The wall covers rows 0 to 34 and leaves rows 35 to 39 open. The target is only ten columns
    // away, but the way there leads down about thirty rows and back up.
    for (int32_t y = 0; y < 35; ++y) w.SetWater(PackedCell(10, y));
    const CellPath path = w.Between(PackedCell(5, 5), PackedCell(15, 5));
    ExpectWalkable(path, PackedCell(5, 5), PackedCell(15, 5));
    EXPECT_GT(w.queries->AbstractSearchesStarted(), 0);
    for (PackedCell c : path) EXPECT_TRUE(c.X() != 10 || c.Y() >= 35) << c.Y(); // round the wall's end
    // Far targets, the multi-source form too.
    const CellPath far = w.Between(PackedCell(2, 2), PackedCell(55, 35));
    ExpectWalkable(far, PackedCell(2, 2), PackedCell(55, 35));
    const CellPath many = w.queries->FindPathFromCells(nullptr, {PackedCell(2, 2), PackedCell(3, 30)},
                                                       PackedCell(55, 35), 0, 125, {}, nullptr, 0);
    // Either source may win, so only the target end of the path is checked.
    ASSERT_FALSE(many.empty());
    EXPECT_EQ(many.front(), PackedCell(55, 35));
}

TEST(HierarchicalPathQueries, OtherDomainsGiveTheEmptyPathAtOnce) {
    QueryWorld w;
    // Water in all 40 rows of the column cuts the map into two halves with no way round.
    for (int32_t y = 0; y < 40; ++y) w.SetWater(PackedCell(30, y));
    EXPECT_TRUE(w.Between(PackedCell(5, 5), PackedCell(50, 30)).empty());
    // Zero cell searches show that the answer came from the connectivity check and not from a
    // search that ran dry.
    EXPECT_EQ(w.queries->CellSearchesStarted(), 0);
    EXPECT_TRUE(
        w.queries->FindPathFromCells(nullptr, {PackedCell(5, 5)}, PackedCell(50, 30), 0, 125, {}, nullptr, 0).empty());
    // X = 70 lies outside the 60 columns of the map; such a target gives the empty path too.
    EXPECT_TRUE(w.Between(PackedCell(5, 5), PackedCell(70, 30)).empty());
}

TEST(HierarchicalPathQueries, ASourceWithoutANodeStartsThroughItsNeighbours) {
    QueryWorld w;
    // The water takes the source cell itself out of the graph, yet the path must still end on that
    // cell and not on the neighbour it set out through.
    w.SetWater(PackedCell(4, 4));
    const CellPath path = w.Between(PackedCell(4, 4), PackedCell(50, 30));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), PackedCell(50, 30));
    EXPECT_EQ(path.back(), PackedCell(4, 4));
}

TEST(HierarchicalPathQueries, FindPathsExactlyBetweenConnectedCells) {
    MtRandom random(99);
    for (int32_t round = 0; round < 6; ++round) {
        QueryWorld w;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 60; ++x)
                if (random.Next(100) < 25) w.SetWater(PackedCell(x, y));
        // Built up front because the loop reads w.rules before its first call to Between.
        w.Queries();
        for (int32_t probe = 0; probe < 30; ++probe) {
            // One draw per statement: the order of a call's arguments is up to
            // the compiler, and the series must not be.
            const int32_t sx = random.Next(60);
            const int32_t sy = random.Next(40);
            const int32_t tx = random.Next(60);
            const int32_t ty = random.Next(40);
            const PackedCell s(sx, sy), t(tx, ty);
            // A cost of 0x7fff marks a cell that cannot be entered. Such ends are skipped here, as
            // a source without a node may still have a path.
            if (w.rules->MovementCost(s) == 0x7fff || w.rules->MovementCost(t) == 0x7fff) continue;
            const CellPath path = w.Between(s, t);
            // Checks both directions: a path for every connected pair, and none for a pair that is
            // not connected.
            EXPECT_EQ(!path.empty(), w.graph->AreCellsConnected(s, t)) << round << ":" << probe;
            if (!path.empty()) ExpectWalkable(path, s, t);
        }
    }
}

// Records the estimate each cell was first relaxed with.
struct EstimateObserver final : PathQueryObserver {
    void BeginQuery(const MoverIdentity*, const std::vector<PackedCell>&, std::optional<PackedCell>) override {}
    SearchObserver ObserverFor(const MoverIdentity*) override {
        // emplace leaves an existing key alone, so a later relaxation of the same cell does not
        // replace its first estimate.
        return [this](PackedCell, PackedCell to, int32_t, int32_t e) { estimates.emplace(to.Bits(), e); };
    }
    // An empty callback keeps the abstract search's steps out of the map, where they would mix
    // with the estimates of real cells.
    SearchObserver AbstractObserverFor(const MoverIdentity*) override { return {}; }
    std::map<int32_t, int32_t> estimates;
};

// A cell's estimate follows from its own node and the abstract search alone,
// not from which cells the search happened to estimate before it: a weight
// that expands the cells in another order scales every estimate and changes
// none.
TEST(HierarchicalPathQueries, ACellsEstimateDoesNotDependOnTheOrderOfTheSearch) {
    MtRandom random(11);
    int32_t compared = 0, differing = 0;
    for (int32_t round = 0; round < 6; ++round) {
        QueryWorld w(160, 120);
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 160; ++x)
                if (const int32_t roll = random.Next(100); roll < 20)
                    w.SetWater(PackedCell(x, y));
                else if (roll < 35)
                    w.SetRock(PackedCell(x, y));
        const PackedCell s(2, 5 + round * 20), t(157, 115 - round * 20);
        // Clearing comes after the random painting, which may have put water or rock on either
        // end.
        w.SetClear(s);
        w.SetClear(t);
        EstimateObserver observer;
        HierarchicalPathQueries& queries = w.Queries(&observer);
        std::map<int32_t, int32_t> byWeight[2];
        const int32_t weights[2] = {100, 400};
        for (int32_t i = 0; i < 2; ++i) {
            // Without this the second run's emplace calls would keep the first run's estimates,
            // and the comparison would mean nothing.
            observer.estimates.clear();
            queries.FindPathFromCells(nullptr, {s}, t, 0, weights[i], {}, nullptr, 0);
            byWeight[i] = observer.estimates;
        }
        for (const auto& [cell, e] : byWeight[1]) {
            const auto plain = byWeight[0].find(cell);
            // The weights expand different sets of cells; only cells that both runs reached can be
            // compared.
            if (plain == byWeight[0].end()) continue;
            ++compared;
            // Weight 400 is four times weight 100, so a cell estimated at 300 in the first run
            // must show exactly 1200 in the second.
            if (e != plain->second * 4) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
    // Keeps the test from passing merely because the two runs shared hardly any cells.
    EXPECT_GT(compared, 1000);
}

} // namespace HierarchicalPathQueriesTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace HierarchicalPathQueriesTests {

// Peers must find the same paths bit for bit whatever standard library they
// were built with: the hash of a fixed series of queries is pinned here.
TEST(HierarchicalPathQueries, AFixedSeriesOfQueriesGivesThePinnedHash) {
    MtRandom random(2024);
    QueryWorld w;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            // Rolls 0 to 19 give water, 20 to 39 rock, and the rest leave the cell as it was.
            const int32_t roll = random.Next(100);
            if (roll < 20)
                w.SetWater(PackedCell(x, y));
            else if (roll < 40)
                w.SetRock(PackedCell(x, y));
        }
    w.Queries();
    uint32_t hash = 2166136261u;
    // FNV-1a over the value's four bytes, lowest first. Taking them by shifts makes the hash
    // independent of the machine's byte order, and the unsigned product wraps by definition.
    auto mix = [&](int32_t value) {
        for (int32_t i = 0; i < 4; ++i) hash = (hash ^ static_cast<uint8_t>(value >> (8 * i))) * 16777619u;
    };
    for (int32_t probe = 0; probe < 40; ++probe) {
        // One draw per statement: the order of a call's arguments is up to
        // the compiler, and the series must not be.
        const int32_t sx = random.Next(60);
        const int32_t sy = random.Next(40);
        const int32_t tx = random.Next(60);
        const int32_t ty = random.Next(40);
        const PackedCell s(sx, sy), t(tx, ty);
        for (PackedCell c : w.Between(s, t)) mix(c.Bits());
        mix(w.graph->AreCellsConnected(s, t) ? 1 : 0);
        // Closes each probe, so that cells cannot move from one path to the next unnoticed. Empty
        // paths are mixed in as well, through the connectivity flag and this mark.
        mix(-1);
    }
    EXPECT_EQ(hash, 2038070158u);
}

} // namespace HierarchicalPathQueriesTests
} // namespace Veltor::Common
