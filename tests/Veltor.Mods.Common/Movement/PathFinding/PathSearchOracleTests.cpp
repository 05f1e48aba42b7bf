/*
 * Replays searches on a fixed 12 by 12 map and compares the cells they expand with listed
 * sequences. Each line of the list gives a weight, a lane value and then the cells, so one line
 * drives one search. The map and pool are shared by the searches, which run one after another.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"

#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"

#include "../MovementFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Veltor::Common {
namespace PathSearchOracleTests {

// The expansion order must match the one computed independently by
// tests/fixtures/path-search/make_expansions.py on the same map.
TEST(PathSearch, ExpandsCellsInTheOrderOfTheIndependentModel) {
    Testing::MovementWorld w("", 12, 12);
    w.config.TerrainCosts.Get("Rock").Cost = 25;
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const bool kept = (x == 1 && y == 1) || (x == 10 && y == 9);
            // Water is tested first, so a cell that fits both patterns, such as (0, 0), becomes
            // water.
            if ((x * 7 + y * 3) % 11 == 0 && !kept)
                w.SetWater(PackedCell(x, y));
            else if ((x + 2 * y) % 5 == 0)
                w.SetRock(PackedCell(x, y));
        }
    SearchGridPool pool(*w.map);
    std::ifstream file(std::string(VELTOR_FIXTURE_DIR) + "/path-search/expansions.txt");
    ASSERT_TRUE(file.good());
    std::string line;
    int32_t lines = 0;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        int32_t weight = 0, lane = 0;
        in >> weight >> lane;
        // Joined with a trailing space per cell, the same form in which actual is built below.
        std::string expected, cell;
        while (in >> cell) expected += cell + " ";
        auto search = PathSearch::ToTarget(pool, w.Rules(), nullptr, {PackedCell(1, 1)}, PackedCell(10, 9), 3, weight,
                                           {}, nullptr, lane);
        std::string actual;
        while (search.CanExpand()) {
            const PackedCell c = search.Expand();
            actual += std::to_string(c.X()) + "," + std::to_string(c.Y()) + " ";
            // The recorded sequences end with the target, so nothing may be expanded after it.
            if (c == PackedCell(10, 9)) break;
        }
        EXPECT_EQ(actual, expected) << "weight " << weight << " lane " << lane;
        ++lines;
    }
    // An empty or shortened list would otherwise pass with fewer comparisons.
    EXPECT_EQ(lines, 6);
}

} // namespace PathSearchOracleTests
} // namespace Veltor::Common
