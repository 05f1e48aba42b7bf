/*
 * Drives ground movers directly against an occupancy that counts its calls, without real entities
 * behind them. Each test makes its movers from a MoverWorld, changes their cells, facing or
 * position, then reads back the mover's state and, in some tests, the counts. Where the counts or
 * the blocking between movers matter, AddedToWorld has to be called first.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include "../MovementFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace GroundMoverTests {

using Testing::MovementWorld;

// Gives each number its own made-up address, 16 bytes apart, to serve as an identity. No entity
// lives there, so the pointer may be compared but must not be dereferenced.
const SimEntity* Id(int n) { return reinterpret_cast<const SimEntity*>(static_cast<uintptr_t>(n) * 16); }

struct MoverWorld : MovementWorld {
    explicit MoverWorld(bool sharesCells = false) {
        config.SharesCells = sharesCells;
        Rules();
    }
    GroundMover Make(int id, PackedCell cell, uint64_t owner = 1) {
        return GroundMover(moverConfig, *rules, occupancy, MoverIdentity{Id(id), owner, owner == 4 ? 4u : 3u}, cell,
                           TurnAngle(0));
    }
    GroundMoverConfig moverConfig;
};

TEST(GroundMover, SetCellsTouchesTheOccupancyOnlyForChanges) {
    MoverWorld w;
    GroundMover mover = w.Make(1, PackedCell(2, 2));
    mover.AddedToWorld();
    EXPECT_EQ(w.occupancy.enters, 1);
    mover.AskedToMakeWay = true;
    // Same cells and slots as before, so nothing leaves or enters and the request to make way
    // stands.
    mover.SetCells(PackedCell(2, 2), 0, PackedCell(2, 2), 0);
    EXPECT_EQ(w.occupancy.enters, 1);
    EXPECT_EQ(w.occupancy.leaves, 0);
    EXPECT_TRUE(mover.AskedToMakeWay);
    // Changing one of the two cells costs one leave and one enter for the pair, and it clears the
    // request to make way.
    mover.SetCells(PackedCell(2, 2), 0, PackedCell(3, 2), 0);
    EXPECT_EQ(w.occupancy.leaves, 1);
    EXPECT_EQ(w.occupancy.enters, 2);
    EXPECT_FALSE(mover.AskedToMakeWay);
    EXPECT_TRUE(mover.IsMovingBetweenCells());
    EXPECT_EQ(mover.OccupiedCells(),
              (std::vector<std::pair<PackedCell, uint8_t>>{{PackedCell(2, 2), 0}, {PackedCell(3, 2), 0}}));
    mover.RemovedFromWorld();
    // The cells do change here, but the mover is out of the world, so enters stays at 2.
    mover.SetCells(PackedCell(3, 2), 0, PackedCell(3, 2), 0);
    EXPECT_EQ(w.occupancy.enters, 2);
}

TEST(GroundMover, SharedCellsAndSlots) {
    MoverWorld w(true);
    GroundMover mover = w.Make(1, PackedCell(2, 2));
    EXPECT_EQ(mover.FromSlot(), 3); // the grid's default slot
    mover.SetCells(PackedCell(2, 2), 1, PackedCell(3, 2), 4);
    // With shared cells the mover holds just the slot it is heading for; the unshared mover in the
    // test above holds both cells during a step.
    EXPECT_EQ(mover.OccupiedCells(), (std::vector<std::pair<PackedCell, uint8_t>>{{PackedCell(3, 2), 4}}));
    // KeepSlot carries over the from slot, 1, and not the to slot, 4.
    mover.SetLocation(PackedCell(4, 4), GroundMover::KeepSlot);
    EXPECT_EQ(mover.FromSlot(), 1);
    EXPECT_EQ(mover.ToCell(), PackedCell(4, 4));
    // Slot 0 is replaced by the default slot, 3, when cells are shared.
    mover.SetLocation(PackedCell(4, 4), 0);
    EXPECT_EQ(mover.FromSlot(), 3);
    EXPECT_EQ(mover.CenterPosition(), w.map->SlotCentre(PackedCell(4, 4), 3));

    MoverWorld whole;
    GroundMover plain = whole.Make(1, PackedCell(2, 2));
    // Without sharing, the requested slot 2 is ignored and the slot becomes 0.
    plain.SetLocation(PackedCell(5, 5), 2);
    EXPECT_EQ(plain.FromSlot(), 0);
}

TEST(GroundMover, IsLeavingCell) {
    MoverWorld w(true);
    GroundMover mover = w.Make(1, PackedCell(2, 2));
    mover.SetCells(PackedCell(2, 2), 1, PackedCell(3, 2), 4);
    EXPECT_TRUE(mover.IsLeavingCell(PackedCell(2, 2), GroundMover::KeepSlot));
    // Slot 0, like KeepSlot, matches whatever slot is being left; other numbers must equal the
    // from slot, 1.
    EXPECT_TRUE(mover.IsLeavingCell(PackedCell(2, 2), 0));
    EXPECT_TRUE(mover.IsLeavingCell(PackedCell(2, 2), 1));
    EXPECT_FALSE(mover.IsLeavingCell(PackedCell(2, 2), 2));
    EXPECT_FALSE(mover.IsLeavingCell(PackedCell(3, 2), 4));
    EXPECT_FALSE(mover.IsLeavingCell(PackedCell(5, 5), 0));
}

TEST(GroundMover, MovementKindsFollowEachTick) {
    MoverWorld w;
    GroundMover mover = w.Make(1, PackedCell(2, 2));
    mover.AddedToWorld();
    std::vector<int32_t> told;
    mover.MovementKindsChanged.Add([&](int32_t k) { told.push_back(k); });
    mover.SetFacing(TurnAngle(128));
    mover.Tick();
    EXPECT_EQ(mover.MovementKinds(), GroundMover::Turned);
    // Turning on the spot does not count as moving.
    EXPECT_FALSE(mover.IsMovingNow());
    mover.Tick();
    EXPECT_EQ(mover.MovementKinds(), 0);
    const Int3Position c = mover.CenterPosition();
    mover.SetCenterPosition(Int3Position(c.X + 100, c.Y, c.Z + 5));
    mover.Tick();
    // The kinds are bits: a change in X and Z within one tick gives 3, while Turned alone is 4.
    EXPECT_EQ(mover.MovementKinds(), GroundMover::MovedHorizontally | GroundMover::MovedVertically);
    EXPECT_TRUE(mover.IsMovingNow());
    EXPECT_EQ(told, (std::vector<int32_t>{4, 0, 3}));
    EXPECT_EQ(w.occupancy.refreshes, 3);
}

TEST(GroundMover, OtherMoversBlockByTheirState) {
    MoverWorld w;
    GroundMover ally = w.Make(1, PackedCell(4, 4), 2);
    GroundMover self = w.Make(2, PackedCell(3, 4), 1);
    ally.AddedToWorld();
    self.AddedToWorld();
    EXPECT_TRUE(self.CanEnterCell(PackedCell(4, 4), nullptr, 1));
    // The last argument sets how strict the check is: at 1 an ally able to move does not block, at
    // 2 it does.
    EXPECT_FALSE(self.CanEnterCell(PackedCell(4, 4), nullptr, 2));
    ally.SetImmovable(true); // no longer an active mover: it blocks like a building
    EXPECT_FALSE(self.CanEnterCell(PackedCell(4, 4), nullptr, 1));
    // Naming the ally as the one to ignore opens the cell even at 3.
    EXPECT_TRUE(self.CanEnterCell(PackedCell(4, 4), Id(1), 3));
    EXPECT_FALSE(self.CanStayInCell(PackedCell(4, 4, 1)));
    // The immovable ally still stands here, so staying does not depend on who occupies the cell.
    EXPECT_TRUE(self.CanStayInCell(PackedCell(4, 4)));
    w.SetWater(PackedCell(6, 6));
    EXPECT_FALSE(self.CanExistInCell(PackedCell(6, 6)));
    // Even at 0, the level that asks least of occupants, the terrain still refuses entry.
    EXPECT_FALSE(self.CanEnterCell(PackedCell(6, 6), nullptr, 0));
}

} // namespace GroundMoverTests
} // namespace Veltor::Common
