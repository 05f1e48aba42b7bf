/*
 * Runs the same kill call before and after one of two listed cells is turned to rock, to show that
 * a unit dies only once the ground under it has become impassable.
 */
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Spans/StrandedEntities.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace StrandedEntitiesTests {

// Rock (terrain index 1) is impassable for the ground units here.
TEST(StrandedEntitiesTest, GroundUnitsOnGroundTurnedImpassableAreKilled) {
    GroundWorld w(false, true);
    HealthConfig health;
    health.HitPoints = 50;
    const auto unit = [&](PackedCell cell) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Health>(&health, nullptr));
        SimEntity* e = w.Unit(w.viewer, cell, std::move(more));
        w.index->AddOccupant(*e, nullptr);
        return e;
    };
    SimEntity* onRock = unit(PackedCell(3, 3));
    SimEntity* onClear = unit(PackedCell(4, 3));
    SimEntity* span = w.Unit(w.enemy, PackedCell(5, 5));
    const std::vector<PackedCell> cells{PackedCell(3, 3), PackedCell(4, 3)};
    // Control run: both cells are still passable, so a death here would mean the call kills units
    // without looking at the terrain.
    KillStrandedEntities(*span, cells, {});
    EXPECT_FALSE(onRock->Get<Health>().IsDead());

    w.Map().CustomTerrain().Set(PackedCell(3, 3), 1);
    EXPECT_TRUE(IsStrandedIn(*onRock, PackedCell(3, 3)));
    KillStrandedEntities(*span, cells, {});
    EXPECT_TRUE(onRock->Get<Health>().IsDead());
    // Cell (4, 3) was in the list as well, so this survivor shows that being listed is not enough
    // to be killed.
    EXPECT_FALSE(onClear->Get<Health>().IsDead());
}

} // namespace StrandedEntitiesTests
} // namespace Veltor::Common::Testing
