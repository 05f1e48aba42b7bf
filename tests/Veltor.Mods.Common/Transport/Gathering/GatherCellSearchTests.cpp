#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"

#include "../../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Veltor::Common {
namespace GatherCellSearchTests {

// The gatherer's search is held to the square of its circle and costs each
// cell once; it must find what the same search over the whole map finds,
// for circles on and off the edges of a map with rock and ore scattered.
TEST(SearchGatherCell, FindsWhatTheSameSearchOverTheWholeMapFinds) {
    constexpr int32_t Size = 40;
    Testing::MovementWorld w("", Size, Size);
    MtRandom random(5);
    std::vector<bool> ore(static_cast<std::size_t>(Size * Size));
    for (int32_t y = 0; y < Size; ++y)
        for (int32_t x = 0; x < Size; ++x) {
            if (random.Next(100) < 15) w.SetRock(PackedCell(x, y));
            ore[static_cast<std::size_t>(y * Size + x)] = random.Next(100) < 6;
        }
    auto isOre = [&ore](PackedCell c) {
        return c.Layer() == 0 && c.X() >= 0 && c.Y() >= 0 && c.X() < Size && c.Y() < Size &&
               ore[static_cast<std::size_t>(c.Y() * Size + c.X())];
    };
    TerrainMovementRules& rules = w.Rules();
    PathFinderService finder(*w.map, w.occupancy);
    int32_t found = 0, missed = 0;
    for (int32_t i = 0; i < 80; ++i) {
        GatherCellCost cost;
        cost.Map = w.map.get();
        cost.Centre = PackedCell(random.Next(-2, Size + 2), random.Next(-2, Size + 2));
        // A negative radius is squared like a positive one.
        cost.Radius = i % 10 == 9 ? -4 : 1 + i % 9;
        if (i % 3 != 0) cost.HostPosition = w.map->CellCentre(PackedCell(random.Next(Size), random.Next(Size)));
        const PackedCell entity(random.Next(Size), random.Next(Size));
        cost.EntityPosition = w.map->CellCentre(entity);
        cost.Weight = i % 4 == 0 ? 0 : 150;
        cost.Accepts = isOre;

        const CellPath whole =
            finder.FindPathToGoal(rules, nullptr, {cost.Centre, entity}, isOre, 2, cost, nullptr, true);
        const std::optional<PackedCell> expected = whole.empty() ? std::nullopt : std::optional(whole.front());
        EXPECT_EQ(SearchGatherCell(finder, rules, nullptr, entity, cost, isOre), expected) << i;
        (expected ? found : missed) += 1;
    }
    EXPECT_GT(found, 10);
    EXPECT_GT(missed, 10);
}

} // namespace GatherCellSearchTests
} // namespace Veltor::Common
