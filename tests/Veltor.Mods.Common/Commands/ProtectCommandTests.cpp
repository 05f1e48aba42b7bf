/*
 * Tests the command that makes one entity stay near another and fight for it. Records are handed
 * directly to the protector's command component, which queues a scan-and-attack action when the
 * target entity carries the protected marker. The world holds a protector, a marked ward and a
 * plain unit without the marker, so accepted and refused targets stand side by side. Two tests
 * then tick the world to see the distance kept and the queue order.
 */
#include "Veltor.Mods.Common/Commands/ProtectCommand.h"
#include "Veltor.Mods.Common/Commands/ProtectedTarget.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ProtectCommandTests {

using Testing::GroundWorld;

struct ProtectWorld : GroundWorld {
    ProtectWorld() {
        std::vector<std::unique_ptr<Object>> mine;
        mine.push_back(std::make_unique<ProtectCommand>(config));
        protector = Unit(viewer, PackedCell(1, 1), std::move(mine));
        std::vector<std::unique_ptr<Object>> marked;
        marked.push_back(std::make_unique<ProtectedTarget>(protectedConfig));
        ward = Unit(viewer, PackedCell(6, 6), std::move(marked));
        plain = Unit(viewer, PackedCell(6, 1));
    }
    // Only builds the record; the tests pass it to OnCommand themselves, with the protector as its
    // subject.
    CommandRecord Protect(const CommandTarget& target, bool queued) {
        return CommandRecord::CreateWithTarget(std::string(ProtectCommand::ProtectCommandName),
                                               protector->shared_from_this(), target, queued);
    }
    ProtectCommand& Command() { return protector->Get<ProtectCommand>(); }
    ProtectCommandConfig config;
    ProtectedTargetConfig protectedConfig;
    SimEntity* protector = nullptr;
    SimEntity* ward = nullptr;
    SimEntity* plain = nullptr;
};

TEST(ProtectCommand, OnlyAnEntityThatMayBeProtectedIsFollowed) {
    ProtectWorld w;
    // Three ways to lack a ward: a bare position, an empty target and an entity without the
    // marker.
    const CommandTarget targets[] = {CommandTarget::Position(Int3Position(3584, 3584, 0)), CommandTarget(),
                                     CommandTarget::Entity(w.plain->shared_from_this())};
    for (const CommandTarget& target : targets) {
        w.Command().OnCommand(*w.protector, w.Protect(target, false));
        EXPECT_EQ(w.protector->CurrentAction(), nullptr);
    }
    // Feedback depends on the command's name alone: even a position that is never followed gets
    // it.
    EXPECT_EQ(w.Command().GetCommandFeedback(*w.protector, w.Protect(targets[0], false)), w.config.ProtectFeedback);
    const CommandRecord other =
        CommandRecord::CreateWithTarget("Move", w.protector->shared_from_this(), targets[0], false);
    EXPECT_FALSE(w.Command().GetCommandFeedback(*w.protector, other));
}

TEST(ProtectCommand, TheProtectorKeepsWithinTheDefaultRangeWhileFighting) {
    ProtectWorld w;
    // Guards the literal 2048 used below, so a changed default fails here and not as a puzzling
    // distance.
    ASSERT_EQ(w.protectedConfig.ProtectRange, 2048);
    w.Command().OnCommand(*w.protector, w.Protect(CommandTarget::Entity(w.ward->shared_from_this()), false));
    ASSERT_NE(dynamic_cast<ScanAndAttackAction*>(w.protector->CurrentAction().get()), nullptr);
    w.Tick(200);
    const Int3Offset d = w.ward->CenterPosition() - w.protector->CenterPosition();
    // The pair starts 5 cells apart on each axis, about 7241 units at 1024 a cell, so the
    // protector must have walked to pass. Comparing squares in 64 bits needs no root.
    EXPECT_LE(d.HorizontalLengthSquared(), int64_t{2048} * 2048);
    EXPECT_GT(d.HorizontalLengthSquared(), 0);
}

TEST(ProtectCommand, AQueuedCommandWaitsAndAnUnqueuedOneReplaces) {
    ProtectWorld w;
    const CommandTarget ward = CommandTarget::Entity(w.ward->shared_from_this());
    auto wait = std::make_shared<WaitTicksAction>(50, true);
    w.protector->QueueAction(false, wait);
    w.Command().OnCommand(*w.protector, w.Protect(ward, true));
    EXPECT_EQ(w.protector->CurrentAction(), wait);
    EXPECT_NE(dynamic_cast<ScanAndAttackAction*>(wait->NextAction().get()), nullptr);

    // This tick lets the wait begin, so the next command has to end an action that is already
    // running.
    w.Tick();
    w.Command().OnCommand(*w.protector, w.Protect(ward, false));
    w.Tick();
    // The wait was made with 50 and only two ticks have passed, so it is done because it was
    // replaced, not because it ran out.
    EXPECT_EQ(wait->State(), EntityActionState::Done);
    EXPECT_NE(dynamic_cast<ScanAndAttackAction*>(w.protector->CurrentAction().get()), nullptr);
}

} // namespace ProtectCommandTests
} // namespace Veltor::Common
