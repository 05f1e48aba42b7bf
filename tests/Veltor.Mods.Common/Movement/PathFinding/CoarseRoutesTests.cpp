// The routes that movers whose first search waits walk meanwhile: around
// terrain through the block graph, one tree shared by the movers of one
// destination, built only for a destination several of them ask for.

#include "Veltor.Mods.Common/Movement/PathFinding/CoarseRoutes.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"

#include "../MovementFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CoarseRoutesTests {

using Testing::MovementWorld;

// Water down column 20 but for a gap at rows 17 and 18.
struct WalledWorld {
    WalledWorld() : w("", 40, 20) {
        for (int32_t y = 0; y < 20; ++y)
            if (y != 17 && y != 18) w.SetWater(PackedCell(20, y));
    }
    MovementWorld w;
};

// Asks as often as a tree needs to be built.
std::optional<PackedCell> Ask(CoarseRoutes& routes, HierarchicalPathGraph& graph, int32_t tick, PackedCell from,
                              PackedCell target) {
    std::optional<PackedCell> answer;
    for (int32_t i = 0; i < CoarseRoutes::SharedBy; ++i) answer = routes.NextWaypoint(graph, tick, from, target);
    return answer;
}

TEST(CoarseRoutes, WaypointsLeadThroughTheGapAndEndOnTheTarget) {
    WalledWorld walled;
    HierarchicalPathGraph graph(walled.w.Rules(), walled.w.occupancy, 0);
    CoarseRoutes routes;
    const PackedCell target(35, 5);
    for (const PackedCell start : {PackedCell(5, 5), PackedCell(15, 2), PackedCell(2, 18)}) {
        std::vector<PackedCell> chain;
        PackedCell at = start;
        for (int32_t i = 0; i < 12 && at != target; ++i) {
            const std::optional<PackedCell> next = Ask(routes, graph, 0, at, target);
            ASSERT_TRUE(next.has_value()) << at.X() << "," << at.Y();
            chain.push_back(at = *next);
        }
        ASSERT_EQ(at, target) << "from " << start.X() << "," << start.Y();
        // Towards the gap, not straight at the target behind the wall.
        std::string text;
        for (PackedCell c : chain) text += " " + std::to_string(c.X()) + "," + std::to_string(c.Y());
        EXPECT_GE(chain.front().Y(), 10) << "from " << start.X() << "," << start.Y() << ":" << text;
    }
    EXPECT_EQ(routes.TreesBuilt(), 1);
    // Another map: the tree is built again.
    walled.w.SetWater(PackedCell(30, 5));
    EXPECT_TRUE(Ask(routes, graph, 1, PackedCell(5, 5), target).has_value());
    EXPECT_EQ(routes.TreesBuilt(), 2);
}

TEST(CoarseRoutes, ATreeIsBuiltOnlyForADestinationThatSeveralMoversAskForInOneTick) {
    MovementWorld w("", 40, 40);
    HierarchicalPathGraph graph(w.Rules(), w.occupancy, 0);
    CoarseRoutes routes;
    const PackedCell target(35, 35);
    // One ask a tick for each of many destinations: never a tree.
    for (int32_t tick = 0; tick < 20; ++tick)
        EXPECT_FALSE(routes.NextWaypoint(graph, tick, PackedCell(2, 2), PackedCell(30, tick + 10)).has_value());
    for (int32_t i = 1; i < CoarseRoutes::SharedBy; ++i)
        EXPECT_FALSE(routes.NextWaypoint(graph, 30, PackedCell(2, 2), target).has_value()) << i;
    EXPECT_TRUE(routes.NextWaypoint(graph, 30, PackedCell(2, 2), target).has_value());
    EXPECT_EQ(routes.TreesBuilt(), 1);
    // Built, it answers at once in later ticks, for any mover of that destination.
    EXPECT_TRUE(routes.NextWaypoint(graph, 31, PackedCell(20, 2), target).has_value());
    // The target's own node: the target itself.
    EXPECT_EQ(routes.NextWaypoint(graph, 31, PackedCell(33, 33), target), target);
    EXPECT_EQ(routes.TreesBuilt(), 1);
}

} // namespace CoarseRoutesTests
} // namespace Veltor::Common
