/*
 * Checks lookups over a test world: queues grouped by type, a singleton found on demand, entities
 * by owner and name, and terrain around cells and units. Each test builds its own world and
 * compares the results with pointers or cells it placed there itself. Near misses stand beside the
 * matches, so a dropped filter shows up as a wrong answer.
 */
#include "Veltor.Mods.Common/Commands/TerrainQuery.h"
#include "Veltor.Mods.Common/Helpers/SharedQueries.h"
#include "Veltor.Mods.Common/Orders/LazySingletonLookup.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueuesByType.h"

#include "../Movement/GroundWorld.h"
#include "../Production/QueueWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SharedQueriesTests {

TEST(ProductionQueuesByType, GroupsTheParticipantsEnabledQueuesByType) {
    Testing::QueueWorld q;
    q.Start();
    auto second = q.Make("factory", q.owner);
    auto idle = q.Make("factory", q.owner);
    auto foreign = q.Make("factory", q.other);
    idle->Get<ProductionQueue>().SetActive(false);
    // The foreign queue is switched on too, so its owner is what keeps it out, while idle has the
    // right owner and drops out as inactive.
    for (SimEntity* e : {q.factory.get(), second.get(), foreign.get()}) e->Get<ProductionQueue>().SetActive(true);

    const auto byType = ProductionQueuesByType(*q.owner);
    ASSERT_EQ(byType.Count(), 1u);
    const std::vector<ProductionQueue*>* vehicles = byType.Find("vehicle");
    ASSERT_NE(vehicles, nullptr);
    // Comparing whole vectors fixes the order as well as the members.
    EXPECT_EQ(*vehicles, (std::vector<ProductionQueue*>{q.queue, &second->Get<ProductionQueue>()}));
}

TEST(SharedQueries, TheLazyLookupLooksOnceAndOnlyWhenRead) {
    Testing::RulesWorld w;
    w.Start();
    LazySingletonLookup<Testing::ListIndex> lookup;
    LazyValue<Testing::ListIndex*> lazy = lookup.Lazy(w.World());
    // This has to come before Value(), since that first read does the lookup and turns IsBuilt()
    // true.
    EXPECT_FALSE(lazy.IsBuilt());
    EXPECT_EQ(lazy.Value(), w.index);
    EXPECT_TRUE(lazy.IsBuilt());
    EXPECT_EQ(lookup.Get(w.World()), w.index);
}

TEST(SharedQueries, OwnerAndNameAreComparedExactly) {
    Testing::RulesWorld w;
    w.Start();
    SimEntity* own = w.Unit(w.viewer, Int3Position(1536, 1536, 0));
    w.Unit(w.enemy, Int3Position(2560, 1536, 0));
    auto all = [](Generator<SimEntity*> sequence) {
        std::vector<SimEntity*> out;
        for (SimEntity* e : sequence) out.push_back(e);
        return out;
    };
    EXPECT_EQ(all(OwnedEntitiesNamed(*w.viewer, "unit")), std::vector<SimEntity*>{own});
    // Differs from the name above in case alone.
    EXPECT_TRUE(all(OwnedEntitiesNamed(*w.viewer, "Unit")).empty());
}

TEST(SharedQueries, TheTerrainQueryTestsCellsEntitiesAndOwners) {
    Testing::GroundWorld w;
    w.SetRock(PackedCell(2, 2));
    SimEntity* near = w.Unit(w.viewer, PackedCell(2, 3));
    SimEntity* far = w.Unit(w.ally, PackedCell(5, 5));
    const TerrainQuery rock(*w.viewer, w.Map(), {"Rock"}, w.World(), 1);
    EXPECT_TRUE(rock.TerrainTest(PackedCell(2, 2)));
    EXPECT_FALSE(rock.TerrainTest(PackedCell(3, 3)));
    // A negative coordinate gets a plain false, not an error.
    EXPECT_FALSE(rock.TerrainTest(PackedCell(-1, 2)));
    EXPECT_TRUE(rock.CellTest(PackedCell(2, 2)));
    EXPECT_FALSE(rock.CellTest(PackedCell(3, 2)));
    // The unit at 2,3 is one cell from the rock at 2,2; the one at 5,5 is three away on both axes.
    EXPECT_TRUE(rock.EntityTest(*near));
    EXPECT_FALSE(rock.EntityTest(*far));
    EXPECT_TRUE(rock.OwnerTest(*near));
    EXPECT_FALSE(rock.OwnerTest(*far));
}

} // namespace SharedQueriesTests
} // namespace Veltor::Common
