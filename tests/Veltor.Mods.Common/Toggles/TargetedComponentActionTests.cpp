/*
 * Runs the action on a unit with a ground mover, checking its target, line and arrival, and on an
 * entity without one, where it ends at once. The action gets its start and end positions up front,
 * and the same object is read before, during and after the move, so the test holds it in a shared
 * pointer of its own.
 */
#include "Veltor.Mods.Common/Toggles/TargetedComponentAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace TargetedComponentActionTests {

using Testing::GroundWorld;

std::vector<TargetLineNode> LinesOf(const TargetedComponentAction& action, const SimEntity& entity) {
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : action.TargetLineNodes(entity)) lines.push_back(line);
    return lines;
}

TEST(TargetedComponentAction, AGroundEntityDrivesToThePositionItShowsInGreen) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    const Int3Position from = unit->CenterPosition();
    const Int3Position to(from.X + 1024, from.Y, from.Z);
    auto action = std::make_shared<TargetedComponentAction>(*unit, from, to, 7);
    EXPECT_EQ(action->Setting(), 7);

    // Read before the move and while it runs: the destination, not where
    // the entity is.
    const auto expectDestination = [&] {
        // An ASSERT failing in here leaves only the lambda, not the test, and needs the lambda to
        // return void.
        const std::vector<CommandTarget> targets = action->Targets();
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0].CenterPosition(), to);
        const std::vector<TargetLineNode> lines = LinesOf(*action, *unit);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Target.CenterPosition(), to);
        EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF008000u));
        EXPECT_EQ(lines[0].Marker, nullptr);
    };
    expectDestination();
    unit->QueueAction(false, action);
    // Two ticks are enough to leave the start but not to arrive, so the destination is checked
    // mid-move.
    w.Tick(2);
    EXPECT_NE(action->State(), EntityActionState::Done);
    EXPECT_GT(unit->CenterPosition().X, from.X);
    EXPECT_LT(unit->CenterPosition().X, to.X);
    expectDestination();
    // The limit of 20 ticks turns a move that never ends into a failed check instead of a hang.
    for (int32_t i = 0; i < 20 && action->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(unit->CenterPosition(), to);
}

TEST(TargetedComponentAction, WithoutAGroundMoverItEndsAtOnce) {
    GroundWorld w;
    auto entity = w.World().CreateEntityInWorld("plain");
    w.kept.push_back(entity);
    auto action =
        std::make_shared<TargetedComponentAction>(*entity, Int3Position(0, 0, 0), Int3Position(2048, 0, 0), 0);
    entity->QueueAction(false, action);
    w.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
}

} // namespace TargetedComponentActionTests
} // namespace Veltor::Common
