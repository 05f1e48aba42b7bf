/*
 * Checks StepAsideAction first as a bare object and then queued on units in a GroundWorld, where
 * ticking the world carries out the walk. With a reference entity the unit ends on a cell beside
 * it; with a null reference the action finishes without moving the unit.
 */
#include "Veltor.Mods.Common/Movement/Ground/StepAsideAction.h"

#include "Veltor.Game/Simulation/Entities/EntityActionState.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace StepAsideActionTests {

using Testing::GroundWorld;

TEST(StepAsideAction, StartsInterruptibleAndQueuedAndTakesAnyReference) {
    const StepAsideAction none(nullptr);
    EXPECT_EQ(none.Reference(), nullptr);
    EXPECT_TRUE(none.IsInterruptible());
    EXPECT_TRUE(none.ChildHasPriority());
    EXPECT_EQ(none.State(), EntityActionState::Queued);
    EXPECT_EQ(none.ChildHead(), nullptr);
    EXPECT_EQ(none.Next(), nullptr);
}

TEST(StepAsideAction, WalksToAFreeCellNextToTheReference) {
    GroundWorld w;
    SimEntity* door = w.Unit(w.ally, PackedCell(4, 4));
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    unit->QueueAction(false, std::make_shared<StepAsideAction>(door->shared_from_this()));
    w.Tick(40);
    const PackedCell at = unit->Location();
    EXPECT_NE(at, PackedCell(2, 2));
    // At most one cell away on both axes, and not (4, 4) itself, leaves the eight cells around the
    // reference. Which of them is taken is left open.
    EXPECT_LE(std::abs(at.X() - 4), 1);
    EXPECT_LE(std::abs(at.Y() - 4), 1);
    EXPECT_NE(at, PackedCell(4, 4));

    // Without a reference it ends where it stands.
    SimEntity* other = w.Unit(w.ally, PackedCell(1, 5));
    other->QueueAction(false, std::make_shared<StepAsideAction>(nullptr));
    w.Tick(5);
    // The place alone would not show that the action had ended, so the idle check follows.
    EXPECT_EQ(other->Location(), PackedCell(1, 5));
    EXPECT_TRUE(other->IsIdle());
}

} // namespace StepAsideActionTests
} // namespace Veltor::Common
