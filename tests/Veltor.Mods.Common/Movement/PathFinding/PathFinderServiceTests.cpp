/*
 * Sends requests for one target, several targets or a goal test to the path service, on a map that
 * a water column splits except for a gap at its lower end. An observer attached when the world is
 * built records the start of each search, so a test can tell an answer found by searching from one
 * given at once, and see which end the search set out from. Other tests compare graph snapshots,
 * count allocated bytes and make occupancy queries fail.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathQueryObserver.h"

#include "../AllocationCounter.h"
#include "../MovementFixtures.h"

#include <gtest/gtest.h>

#include <climits>

namespace Veltor::Common {
namespace PathFinderServiceTests {

using Testing::MovementWorld;

// Keeps the start of every query it is told of.
struct RecordingObserver final : PathQueryObserver {
    struct Query {
        std::vector<PackedCell> sources;
        std::optional<PackedCell> target;
    };
    void BeginQuery(const MoverIdentity*, const std::vector<PackedCell>& sources,
                    std::optional<PackedCell> target) override {
        queries.push_back({sources, target});
    }
    // Only the starts of queries matter here, so both kinds of search get an empty step callback.
    SearchObserver ObserverFor(const MoverIdentity*) override { return {}; }
    SearchObserver AbstractObserverFor(const MoverIdentity*) override { return {}; }
    std::vector<Query> queries;
};

struct ServiceWorld : MovementWorld {
    ServiceWorld() : MovementWorld("", 40, 30) {
        // Rows 25 to 29 stay open, so the two sides are connected, but only by a detour round the
        // bottom.
        for (int32_t y = 0; y < 25; ++y) SetWater(PackedCell(20, y));
        // Must run before any test dereferences rules, which the requests below pass to the
        // service.
        Rules();
        service = std::make_unique<PathFinderService>(*map, occupancy);
        service->SetQueryObserver(&observer);
    }
    CellPath ToCell(const std::vector<PackedCell>& sources, PackedCell target, const CustomCostFunction& cost = {}) {
        return service->FindPathToCell(*rules, nullptr, sources, target, 1, cost, nullptr, false);
    }
    // The service holds a pointer to this observer, so it is declared first and destroyed after
    // the service.
    RecordingObserver observer;
    std::unique_ptr<PathFinderService> service;
};

// The water column at X = 20 (Y < 25) is impassable terrain.
TEST(PathFinderService, TrivialAndImpossibleRequestsRunNoSearch) {
    const PackedCell t(5, 5);
    // A custom cost of INT32_MAX closes a cell. Here it closes the source at (6, 6), which shows
    // that even a neighbouring pair is refused when its source is closed.
    const CustomCostFunction blocksSource = [](PackedCell c) { return c == PackedCell(6, 6) ? INT32_MAX : 0; };
    struct Case {
        const char* name;
        std::vector<PackedCell> sources;
        PackedCell target;
        CustomCostFunction cost;
        CellPath expected;
    };
    // Expected paths run target first. A source that already stands on the target gives that cell
    // twice, not a path of one cell.
    const std::vector<Case> cases = {
        {"source on the target", {t}, t, {}, {t, t}},
        {"diagonal neighbour", {PackedCell(6, 6)}, t, {}, {t, PackedCell(6, 6)}},
        {"impassable neighbour", {PackedCell(6, 6)}, t, blocksSource, {}},
        {"impassable target", {PackedCell(19, 5)}, PackedCell(20, 5), {}, {}},
        {"no sources", {}, t, {}, {}},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with an empty record, so a query seen below belongs to
        // this case.
        ServiceWorld w;
        const CellPath path = w.ToCell(c.sources, c.target, c.cost);
        EXPECT_EQ(path, c.expected) << c.name;
        if (!path.empty()) {
            // A capacity of exactly two shows that the list was sized once and did not grow.
            EXPECT_EQ(path.capacity(), 2u) << c.name;
        }
        EXPECT_TRUE(w.observer.queries.empty()) << c.name;
    }
}

TEST(PathFinderService, ImpossibleRequestsAllocateNothingAndNeighboursOneList) {
    ServiceWorld w;
    // These lists are built outside the measured lambdas, so their own memory is not counted.
    const std::vector<PackedCell> none, beside{PackedCell(6, 5)}, nearWater{PackedCell(19, 5)};
    EXPECT_EQ(Testing::BytesAllocatedDuring([&] { w.ToCell(none, PackedCell(5, 5)); }), 0);
    EXPECT_EQ(Testing::BytesAllocatedDuring([&] { w.ToCell(nearWater, PackedCell(20, 5)); }), 0);
    EXPECT_EQ(Testing::BytesAllocatedDuring([&] { w.ToCell(beside, PackedCell(5, 5)); }),
              static_cast<int64_t>(2 * sizeof(PackedCell)));
}

TEST(PathFinderService, LevelZeroOrAnIgnoredEntityUseTheTerrainOnlyGraph) {
    ServiceWorld w;
    EXPECT_EQ(w.service->GraphSnapshot(*w.rules, 0).first, w.service->GraphFor(*w.rules, 0).SnapshotGraph().first);
    // Level 2 shares the graph of level 1, while level 0 has one of its own, as the next line
    // confirms.
    EXPECT_EQ(w.service->GraphSnapshot(*w.rules, 2).first, w.service->GraphFor(*w.rules, 1).SnapshotGraph().first);
    EXPECT_NE(w.service->GraphSnapshot(*w.rules, 0).first, w.service->GraphSnapshot(*w.rules, 2).first);
}

TEST(PathFinderService, ReachableCellsRunFromATargetBackToTheSource) {
    // An enterable source: the block graph search gets every target, the
    // water one too.
    ServiceWorld w;
    const std::vector<PackedCell> targets{PackedCell(35, 3), PackedCell(20, 5)};
    const CellPath forward =
        w.service->FindPathToCells(*w.rules, nullptr, PackedCell(2, 2), targets, 1, {}, nullptr, false);
    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(forward.front(), PackedCell(35, 3));
    EXPECT_EQ(forward.back(), PackedCell(2, 2));
    ASSERT_EQ(w.observer.queries.size(), 1u);
    // The search is started from the targets towards the source, with the two roles swapped. That
    // is why the water target still appears among its sources.
    EXPECT_EQ(w.observer.queries[0].sources, targets);
    EXPECT_EQ(w.observer.queries[0].target, PackedCell(2, 2));

    // A source in the water: a cell search from the enterable targets alone.
    ServiceWorld r;
    const PackedCell wet(20, 10);
    const CellPath reverse = r.service->FindPathToCells(
        *r.rules, nullptr, wet, {PackedCell(17, 10), PackedCell(20, 12), PackedCell(23, 10)}, 1, {}, nullptr, false);
    ASSERT_FALSE(reverse.empty());
    // Both dry targets lie three columns from the source, so either is a right answer.
    EXPECT_TRUE(reverse.front() == PackedCell(17, 10) || reverse.front() == PackedCell(23, 10));
    EXPECT_EQ(reverse.back(), wet);
    ASSERT_EQ(r.observer.queries.size(), 1u);
    // (20, 12) is water and is dropped before the search starts; the others keep their order.
    EXPECT_EQ(r.observer.queries[0].sources, (std::vector<PackedCell>{PackedCell(17, 10), PackedCell(23, 10)}));
    EXPECT_EQ(r.observer.queries[0].target, wet);

    // No enterable target at all, or none given: nothing is searched.
    ServiceWorld n;
    EXPECT_TRUE(
        n.service->FindPathToCells(*n.rules, nullptr, wet, {PackedCell(20, 12)}, 1, {}, nullptr, false).empty());
    EXPECT_TRUE(n.service->FindPathToCells(*n.rules, nullptr, wet, {}, 1, {}, nullptr, false).empty());
    EXPECT_TRUE(n.observer.queries.empty());
}

TEST(PathFinderService, AnswersPathsGoalFirst) {
    ServiceWorld w;
    const CellPath toCell =
        w.service->FindPathToCell(*w.rules, nullptr, {PackedCell(2, 2)}, PackedCell(35, 3), 1, {}, nullptr, true);
    ASSERT_FALSE(toCell.empty());
    EXPECT_EQ(toCell.front(), PackedCell(35, 3));
    EXPECT_EQ(toCell.back(), PackedCell(2, 2));

    const CellPath toCells = w.service->FindPathToCells(*w.rules, nullptr, PackedCell(2, 2),
                                                        {PackedCell(38, 2), PackedCell(5, 5)}, 1, {}, nullptr, false);
    ASSERT_FALSE(toCells.empty());
    // (5, 5) is three diagonal steps away, while (38, 2) lies behind the water, so the nearer
    // target wins although it is listed second.
    EXPECT_EQ(toCells.front(), PackedCell(5, 5));
    EXPECT_EQ(toCells.back(), PackedCell(2, 2));
    EXPECT_TRUE(w.service->FindPathToCells(*w.rules, nullptr, PackedCell(2, 2), {}, 1, {}, nullptr, false).empty());

    const CellPath toGoal = w.service->FindPathToGoal(
        *w.rules, nullptr, {PackedCell(2, 2)}, [](PackedCell c) { return c.X() == 30; }, 1, {}, nullptr, true);
    ASSERT_FALSE(toGoal.empty());
    // Any cell of column 30 meets the goal test, so the row is left open.
    EXPECT_EQ(toGoal.front().X(), 30);

    EXPECT_TRUE(w.service->AreCellsConnected(*w.rules, PackedCell(2, 2), PackedCell(35, 3)));
    // Compares addresses: asking again for the same rules and level must give the same graph
    // object, not an equal copy.
    EXPECT_EQ(&w.service->GraphFor(*w.rules, 1), &w.service->GraphFor(*w.rules, 1));
}

TEST(PathFinderService, AQueryThatCannotFinishAnswersTheEmptyPath) {
    ServiceWorld w;
    // The order matters. The graph is requested while occupancy queries still work, then a cell is
    // made dirty, and only then do queries fail, so the failure strikes while the path is being
    // found. The same pair has a path in the test above, so an empty answer here comes from the
    // failure.
    w.service->GraphFor(*w.rules, 1);
    w.occupancy.Place(PackedCell(3, 3), CellOccupant{}); // dirties the cell's summary
    w.occupancy.failQueries = true;
    EXPECT_TRUE(
        w.service->FindPathToCell(*w.rules, nullptr, {PackedCell(2, 2)}, PackedCell(35, 3), 1, {}, nullptr, false)
            .empty());
}

} // namespace PathFinderServiceTests
} // namespace Veltor::Common
