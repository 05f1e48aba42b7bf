/*
 * Checks that a cell test first asks the mover whether it can enter a cell and only then asks the
 * registry about it. A registry double records the cells it is asked about, so the order shows in
 * its log.
 */
#include "Veltor.Mods.Common/Movement/RegisteredCellTest.h"

#include "Veltor.Mods.Common/Movement/GroundMover.h"

#include "MovementFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

class ListedCells final : public KeyedEntityRegistry {
public:
    bool ForKey(std::string_view key, PackedCell cell) const override {
        // Logged before the key is looked at, so refused questions count too; the method is const,
        // hence the mutable list.
        Asked.push_back(cell);
        return key == "dock" && std::find(Cells.begin(), Cells.end(), cell) != Cells.end();
    }
    std::vector<PackedCell> Cells;
    mutable std::vector<PackedCell> Asked;
};

TEST(RegisteredCellTest, TheRegistryIsAskedOnlyForCellsTheMoverCanEnter) {
    Testing::MovementWorld w;
    w.SetWater(PackedCell(5, 5));
    w.Rules();
    GroundMoverConfig moverConfig;
    // No entity lives at this address; it only gives the mover a non-null identity.
    const SimEntity* self = reinterpret_cast<const SimEntity*>(uintptr_t{16});
    GroundMover mover(moverConfig, *w.rules, w.occupancy, MoverIdentity{self, 1, 3}, PackedCell(2, 2), TurnAngle(0));
    ListedCells registry;
    registry.Cells = {PackedCell(3, 3), PackedCell(5, 5)};

    RegisteredCellTest dock(mover, registry, "dock");
    EXPECT_TRUE(dock(PackedCell(3, 3)));
    EXPECT_FALSE(dock(PackedCell(4, 4))); // enterable, not listed
    EXPECT_FALSE(dock(PackedCell(5, 5))); // listed, but water
    // The water cell is missing although it is listed.
    EXPECT_EQ(registry.Asked, (std::vector<PackedCell>{PackedCell(3, 3), PackedCell(4, 4)}));
    // This cell passed under "dock", so the key alone refuses it.
    EXPECT_FALSE(RegisteredCellTest(mover, registry, "pad")(PackedCell(3, 3)));
}

} // namespace
} // namespace Veltor::Common
