/*
 * Tests the command that sends a unit to mend another, from pointing at a target to the finished
 * repair. The targeting rule decides whether a target is taken and which pointer is shown, while
 * the command decides whether there is anything to mend. The tests build patients with chosen
 * owners, hit points and marks, then compare the two answers. The last test issues the command and
 * ticks the world until the damage is gone.
 */
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/HostServices/MendAction.h"
#include "Veltor.Mods.Common/HostServices/MendCommand.h"
#include "Veltor.Mods.Common/HostServices/MendableTarget.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace MendCommandTests {

using Testing::GroundWorld;

// A ground world with one mender of the viewer at (1, 1). The configurations are shared by all
// units a test creates.
struct MendWorld : GroundWorld {
    MendWorld() {
        health.HitPoints = 100;
        std::vector<std::unique_ptr<Object>> parts;
        // The tests fill in command after the mender is built and count on the component reading
        // it through this pointer.
        parts.push_back(std::make_unique<MendCommand>(&command));
        mender = Unit(viewer, PackedCell(1, 1), std::move(parts));
    }
    // A mendable unit of the owner with the given hit points.
    SimEntity* Patient(ParticipantObject* owner, PackedCell cell, int32_t hitPoints,
                       const MendableTargetConfig* mendable) {
        std::vector<std::unique_ptr<Object>> parts;
        auto hp = std::make_unique<Health>(&health, nullptr);
        // Set before the unit is made, so the patient enters the world already damaged.
        hp->SetHitPoints(hitPoints);
        parts.push_back(std::move(hp));
        // A null configuration gives a unit that has health but no mark, which the command must
        // treat as not mendable.
        if (mendable != nullptr) parts.push_back(std::make_unique<MendableTarget>(mendable));
        return Unit(owner, cell, std::move(parts));
    }
    // Returns the first rule the command offers, or null if it offers none; the callers use the
    // result without a check.
    std::shared_ptr<CommandTargetRule> Rule() {
        for (const std::shared_ptr<CommandTargetRule>& rule : mender->Get<MendCommand>().GetTargetRules(*mender))
            return rule;
        return nullptr;
    }
    // The pointer the rule shows, or none when it refuses.
    std::optional<std::string> Pointer(SimEntity* target) {
        int32_t modifiers = 0;
        std::string pointer;
        // A refusal becomes an empty optional, so it can't be confused with a rule that accepts
        // and leaves the pointer text empty.
        if (!Rule()->CanTarget(*mender, CommandTarget::Entity(target->shared_from_this()), modifiers, pointer))
            return std::nullopt;
        return pointer;
    }
    CommandRecord Mend(SimEntity* target) {
        return CommandRecord::CreateWithTarget(std::string(MendCommand::MendCommandName), mender->shared_from_this(),
                                               CommandTarget::Entity(target->shared_from_this()), false);
    }
    HealthConfig health;
    MendCommandConfig command;
    // Left at its defaults, it is accepted by a command with kinds set to "repair" and by one
    // whose kinds are untouched.
    MendableTargetConfig anyMender;
    SimEntity* mender = nullptr;
};

// Compares the rule's answer with CanMend, which differ in two rows: an intact ally is taken but
// can't be mended, and a damaged enemy is refused by the rule though CanMend says yes.
TEST(MendCommand, TheRuleTakesAcceptedTargetsOfValidOwnersAndShowsIntactOnesSo) {
    MendWorld w;
    w.command.MendKinds = MendKindSet{"repair"};
    MendableTargetConfig repairOnly;
    repairOnly.MendKinds = MendKindSet{"repair"};
    MendableTargetConfig healOnly;
    healOnly.MendKinds = MendKindSet{"heal"};
    MendableTargetConfig gated;
    // Nothing in this test grants the "mendable" flag, so the mark is present but stays disabled.
    gated.Condition = std::make_shared<const FlagExpression>("mendable");

    struct Case {
        const char* what;
        ParticipantObject* owner;
        int32_t hitPoints;
        const MendableTargetConfig* mendable;
        std::optional<std::string> pointer;
        // The command itself reads only the mark and the damage; the rule
        // alone tests the relation.
        bool canMend;
    };
    const Case cases[] = {
        {"damaged ally", w.ally, 50, &w.anyMender, w.command.MendCursor, true},
        {"own, kinds meet", w.viewer, 50, &repairOnly, w.command.MendCursor, true},
        {"undamaged ally", w.ally, 100, &w.anyMender, w.command.IntactCursor, false},
        {"enemy", w.enemy, 50, &w.anyMender, std::nullopt, true},
        {"kinds do not meet", w.viewer, 50, &healOnly, std::nullopt, false},
        {"not mendable", w.viewer, 50, nullptr, std::nullopt, false},
        {"disabled mark", w.viewer, 50, &gated, std::nullopt, false},
    };
    // Spreads the patients along row 3, since those of earlier cases stay in the world. The column
    // is x % 6 + 1, so 2 gives 3, 5 gives 6 and 6 wraps to 1; the seventh patient shares column 3
    // with the first.
    int32_t x = 2;
    for (const Case& c : cases) {
        SimEntity* target = w.Patient(c.owner, PackedCell(x++ % 6 + 1, 3), c.hitPoints, c.mendable);
        EXPECT_EQ(w.Pointer(target), c.pointer) << c.what;
        EXPECT_EQ(w.mender->Get<MendCommand>().CanMend(CommandTarget::Entity(target->shared_from_this())), c.canMend)
            << c.what;
    }
    EXPECT_EQ(w.Rule()->Priority(), 6);
    EXPECT_EQ(w.Rule()->CommandName(), MendCommand::MendCommandName);
}

TEST(MendCommand, ACommandAtAWholeTargetDoesNothingAndADamagedOneIsMendedWhole) {
    MendWorld w;
    w.command.MendSetting = 10;
    // At 100 of 100 hit points it carries a valid mark and has a valid owner, so being undamaged
    // is the sole reason to do nothing.
    SimEntity* whole = w.Patient(w.viewer, PackedCell(4, 4), 100, &w.anyMender);
    MendCommand& command = w.mender->Get<MendCommand>();
    command.OnCommand(*w.mender, w.Mend(whole));
    EXPECT_EQ(w.mender->CurrentAction(), nullptr);
    // No feedback is given either, so the player isn't told that an order was taken when none was.
    EXPECT_FALSE(command.GetCommandFeedback(*w.mender, w.Mend(whole)));

    SimEntity* hurt = w.Patient(w.viewer, PackedCell(4, 4), 35, &w.anyMender);
    EXPECT_EQ(command.GetCommandFeedback(*w.mender, w.Mend(hurt)), w.command.MendFeedback);
    command.OnCommand(*w.mender, w.Mend(hurt));
    // Held: the chain lets the action go once it is done.
    auto action = std::dynamic_pointer_cast<MendAction>(w.mender->CurrentAction());
    // Guards the uses of the action below and also shows that the command queued a MendAction, not
    // some other kind.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->TargetLineColour(), w.command.LineColour);
    // Enough ticks for the mender to drive from (1, 1) towards (4, 4) and restore the missing 65
    // hit points.
    w.Tick(200);
    EXPECT_EQ(hurt->Get<Health>().HitPoints(), 100);
    EXPECT_EQ(action->State(), EntityActionState::Done);
}

} // namespace MendCommandTests
} // namespace Veltor::Common
