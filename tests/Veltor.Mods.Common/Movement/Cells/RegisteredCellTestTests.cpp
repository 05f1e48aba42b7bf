/*
 * Checks that RegisteredCellTest both judges a cell and, when it accepts, claims it for the
 * claimant in a KeyedEntityRegistry. A cell passes only if the mover can enter it and no ally
 * holds its key. A refusal leaves the earlier claim as it was.
 */
#include "Veltor.Mods.Common/Movement/Cells/RegisteredCellTest.h"

#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include "../../Helpers/RulesWorld.h"
#include "../MovementFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace RegisteredCellTestTests {

TEST(RegisteredCellTest, CellsTheMoverCanEnterAreClaimedUnlessAnAllyHoldsThem) {
    Testing::MovementWorld w;
    w.SetWater(PackedCell(5, 5));
    w.Rules();
    Testing::RulesWorld owners;
    owners.Start();
    SimEntity* claimant = owners.Unit(owners.viewer, Int3Position());
    SimEntity* ally = owners.Unit(owners.ally, Int3Position());
    GroundMoverConfig moverConfig;
    GroundMover mover(moverConfig, *w.rules, w.occupancy, MoverIdentity{claimant, 1, 3}, PackedCell(2, 2),
                      TurnAngle(0));
    KeyedEntityRegistry registry;
    // The ally must hold (4, 4) before the calls below; otherwise the refusal of that cell would
    // not come from the registry.
    ASSERT_TRUE(registry.ForKey(*ally, PackedCell(4, 4)));

    RegisteredCellTest dock(mover, registry, *claimant);
    EXPECT_TRUE(dock(PackedCell(3, 3)));
    EXPECT_EQ(registry.KeyHeldBy(*claimant), KeyedEntityRegistry::KeyOf(PackedCell(3, 3)));
    EXPECT_FALSE(dock(PackedCell(4, 4))) << "an ally holds it";
    EXPECT_FALSE(dock(PackedCell(5, 5))) << "water";
    EXPECT_EQ(registry.KeyHeldBy(*claimant), KeyedEntityRegistry::KeyOf(PackedCell(3, 3)))
        << "neither refused cell moved the claim";
}

} // namespace RegisteredCellTestTests
} // namespace Veltor::Common
