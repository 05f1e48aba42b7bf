#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"

#include "../MovementFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace {

using Testing::MovementWorld;

struct ServiceWorld : MovementWorld {
    ServiceWorld() : MovementWorld("", 40, 30) {
        for (int32_t y = 0; y < 25; ++y) SetWater(PackedCell(20, y));
        Rules();
        service = std::make_unique<PathFinderService>(*map, occupancy);
    }
    std::unique_ptr<PathFinderService> service;
};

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
    EXPECT_EQ(toCells.front(), PackedCell(5, 5));
    EXPECT_EQ(toCells.back(), PackedCell(2, 2));
    EXPECT_TRUE(w.service->FindPathToCells(*w.rules, nullptr, PackedCell(2, 2), {}, 1, {}, nullptr, false).empty());

    const CellPath toGoal = w.service->FindPathToGoal(
        *w.rules, nullptr, {PackedCell(2, 2)}, [](PackedCell c) { return c.X() == 30; }, 1, {}, nullptr, true);
    ASSERT_FALSE(toGoal.empty());
    EXPECT_EQ(toGoal.front().X(), 30);

    EXPECT_TRUE(w.service->AreCellsConnected(*w.rules, PackedCell(2, 2), PackedCell(35, 3)));
    EXPECT_EQ(&w.service->GraphFor(*w.rules, 1), &w.service->GraphFor(*w.rules, 1));
}

TEST(PathFinderService, AQueryThatCannotFinishAnswersTheEmptyPath) {
    ServiceWorld w;
    w.service->GraphFor(*w.rules, 1);
    w.occupancy.Place(PackedCell(3, 3), CellOccupant{}); // dirties the cell's summary
    w.occupancy.failQueries = true;
    EXPECT_TRUE(w.service->FindPathToCell(*w.rules, nullptr, {PackedCell(2, 2)}, PackedCell(35, 3), 1, {}, nullptr,
                                          false)
                    .empty());
}

} // namespace
} // namespace Veltor::Common
