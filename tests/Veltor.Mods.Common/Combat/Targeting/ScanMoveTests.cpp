/*
 * Checks how a unit carries out the two scan-move commands, from the delivered command to the
 * action it ends up with. The fixture builds units with a ScanMoveComponent, an
 * AutoTargetComponent and an OrderFlags part, delivers CommandRecords to them and ticks the world
 * so that queued actions run. The results are then read back from the unit: its current action,
 * the move nested inside that action, its flag levels and the follow-up count. WaitAction stands
 * in for earlier work, which shows whether a command replaced it, was appended behind it or left
 * it alone. The last test leaves commands aside and checks which selected entities
 * AttackMoveInputMode accepts.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Air/ScanOrderFlags.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../../Movement/GroundWorld.h"
#include "../../Movement/TargetLines.h"
#include "../CombatWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScanMoveTests {

using namespace Testing;

// The flags a scan order holds, and a count of the command follow-ups.
class OrderFlags final : public Object, public ScanOrderFlags, public CommandFollowUp {
public:
    const std::string& OrderFlag() const override { return engaging_; }
    const std::string& AlternateOrderFlag() const override { return storming_; }
    void FollowUp(SimEntity&) override { ++FollowUps; }
    // The function-local static is built on the first call and shared by later ones, so the type
    // and its two interfaces are described once however many units are made.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OrderFlags>("ScanMoveTestOrderFlags")
                                          .Interface<ScanOrderFlags>()
                                          .Interface<CommandFollowUp>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int FollowUps = 0;

private:
    std::string engaging_{"engaging"};
    std::string storming_{"storming"};
};

// Runs until it is cancelled. If it is still current after a tick, nothing has cancelled it, and
// that is what the tests below rely on.
class WaitAction final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

class ScanMoveTest : public ::testing::Test {
protected:
    // The automatic targeting settings are finished before a test can build a component from them.
    ScanMoveTest() { autoTarget_.FinishLoading(); }
    // A ground unit with the component, automatic targeting (the scan
    // action holds its order flag only with one) and the order's flags.
    SimEntity* Unit(PackedCell at = PackedCell(2, 2)) {
        // The parts are made anew on every call because std::move hands their ownership to the
        // unit. Units made without a cell share (2, 2), so a loop that calls this repeatedly
        // stacks them there.
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<ScanMoveComponent>(config_));
        more.push_back(std::make_unique<AutoTargetComponent>(autoTarget_, w_.viewer, nullptr));
        more.push_back(std::make_unique<OrderFlags>());
        return w_.Unit(w_.viewer, at, std::move(more));
    }
    CommandRecord Command(SimEntity* e, std::string_view name, CommandTarget target, bool queued = false) {
        return CommandRecord::CreateWithTarget(std::string(name), e->shared_from_this(), std::move(target), queued);
    }
    CommandRecord ToCell(SimEntity* e, std::string_view name, PackedCell cell, bool queued = false) {
        return Command(e, name, CommandTarget::Cell(w_.Map(), cell, 0), queued);
    }
    // A null action gives null here, since dynamic_cast passes a null pointer through. Callers can
    // therefore ask about an idle unit or a missing next action.
    static ScanAndAttackAction* ScanOf(const std::shared_ptr<EntityAction>& action) {
        return dynamic_cast<ScanAndAttackAction*>(action.get());
    }
    // The ground move is the child of the scan action, not the unit's current action. Null comes
    // back when the current action is no scan action, when it has no child, or when the child is
    // some other kind of action.
    static GroundMoveAction* InnerMove(SimEntity* e) {
        ScanAndAttackAction* scan = ScanOf(e->CurrentAction());
        return scan != nullptr ? dynamic_cast<GroundMoveAction*>(scan->ChildAction().get()) : nullptr;
    }
    // A flag that was never raised has no entry and reads as 0, so the tests can compare absent
    // and present flags alike.
    int32_t Level(SimEntity* e, const std::string& flag) const {
        const int32_t* level = e->FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }

    // Both configs stand before the world because members are destroyed in reverse order: the
    // world and its units go first, and the settings their components were built from go last.
    ScanMoveComponentConfig config_;
    AutoTargetConfig autoTarget_;
    GroundWorld w_;
};

TEST_F(ScanMoveTest, TheInnerMoveGoesWithinEightCellsInTheOrderColour) {
    SimEntity* unit = Unit();
    // The component must have found the mover of its own unit, the same object and not an equal
    // one.
    EXPECT_EQ(unit->Get<ScanMoveComponent>().Mover(), GroundMover::Of(*unit));
    unit->DeliverCommand(ToCell(unit, ScanMoveComponent::ScanMoveCommandName, PackedCell(5, 4)));
    // The scan action has to run once before its child move can be looked at.
    w_.Tick();
    GroundMoveAction* move = InnerMove(unit);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Destination(), PackedCell(5, 4));
    // One cell is 1024 units long, so eight cells are 8192. The unit starts three columns and two
    // rows from the target, well inside that range, and the move still names the exact cell as its
    // destination.
    EXPECT_EQ(move->Range(), WorldLength(8 * 1024));
    const std::vector<TargetLineNode> lines = LinesOf(*move, *unit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFFFF4500));
    EXPECT_EQ(unit->Get<OrderFlags>().FollowUps, 1);
}

TEST_F(ScanMoveTest, OnlyTheSecondCommandSetsTheScanActionsFlag) {
    struct Case {
        std::string_view name;
        int32_t engaging;
        int32_t storming;
    };
    const std::vector<Case> cases = {
        {ScanMoveComponent::ScanMoveCommandName, 1, 0},
        {ScanMoveComponent::SecondScanMoveCommandName, 0, 1},
    };
    for (const Case& c : cases) {
        // A new unit for each command keeps the flag levels apart, as a unit left over from the
        // first case would still hold its own flag.
        SimEntity* unit = Unit();
        unit->DeliverCommand(ToCell(unit, c.name, PackedCell(5, 4)));
        w_.Tick();
        ASSERT_NE(ScanOf(unit->CurrentAction()), nullptr) << c.name;
        // Both levels are compared in both cases, so a command that raised the wrong flag, or the
        // two together, would show up.
        EXPECT_EQ(Level(unit, "engaging"), c.engaging) << c.name;
        EXPECT_EQ(Level(unit, "storming"), c.storming) << c.name;
    }
}

TEST_F(ScanMoveTest, AQueuedCommandIsAppendedAndAnotherReplacesTheActions) {
    for (bool queued : {false, true}) {
        SimEntity* unit = Unit();
        // The waiting action must already be current when the command arrives, hence the tick that
        // follows. Without it there would be nothing running to replace or to queue behind.
        unit->QueueAction(false, std::make_shared<WaitAction>());
        w_.Tick();
        unit->DeliverCommand(ToCell(unit, ScanMoveComponent::ScanMoveCommandName, PackedCell(5, 4), queued));
        w_.Tick();
        // With queued false the waiting action is cancelled, its Tick returns true and the scan
        // action takes its place. With queued true it stays current and the scan action hangs
        // behind it as the next action.
        std::shared_ptr<EntityAction> current = unit->CurrentAction();
        ASSERT_NE(current, nullptr);
        if (queued) {
            EXPECT_NE(dynamic_cast<WaitAction*>(current.get()), nullptr);
            EXPECT_NE(ScanOf(current->NextAction()), nullptr);
        } else {
            EXPECT_NE(ScanOf(current), nullptr);
        }
    }
}

TEST_F(ScanMoveTest, CommandsThatAreNotScanMovesOrHaveNoValidTargetChangeNothing) {
    struct Case {
        const char* name;
        std::string_view command;
        bool validTarget;
    };
    // The first two rows use accepted names with no target, the last two a valid target with a
    // name the component does not handle. Each row therefore breaks a single condition.
    const std::vector<Case> cases = {
        {"no target", ScanMoveComponent::ScanMoveCommandName, false},
        {"no target, second name", ScanMoveComponent::SecondScanMoveCommandName, false},
        {"another command", "Attack", true},
        {"an empty name", "", true},
    };
    for (const Case& c : cases) {
        SimEntity* unit = Unit();
        // A busy unit reveals more than an idle one: a wrongly accepted command would either
        // cancel this action or add one behind it, and both are checked below.
        unit->QueueAction(false, std::make_shared<WaitAction>());
        w_.Tick();
        const CommandTarget target =
            c.validTarget ? CommandTarget::Cell(w_.Map(), PackedCell(5, 4), 0) : CommandTarget::None;
        EXPECT_NO_THROW(unit->DeliverCommand(Command(unit, c.command, target))) << c.name;
        w_.Tick();
        ASSERT_NE(unit->CurrentAction(), nullptr) << c.name;
        EXPECT_NE(dynamic_cast<WaitAction*>(unit->CurrentAction().get()), nullptr) << c.name;
        EXPECT_EQ(unit->CurrentAction()->NextAction(), nullptr) << c.name;
        EXPECT_EQ(unit->Get<OrderFlags>().FollowUps, 0) << c.name;
    }
}

TEST_F(ScanMoveTest, AnUnexploredTargetIsRefusedOnlyWhenTheRulesSaySo) {
    for (bool allow : {true, false}) {
        // Set before the unit is built, so that its component starts out with the value under
        // test.
        config_.AllowUnexploredTarget = allow;
        SimEntity* unit = Unit();
        const CommandRecord command = ToCell(unit, ScanMoveComponent::ScanMoveCommandName, PackedCell(5, 4));
        const ScanMoveComponent& component = unit->Get<ScanMoveComponent>();
        // The same cell is named in both rounds, so the answer depends on the setting alone: the
        // name "Attack" when unexplored targets are allowed, and no name at all otherwise.
        EXPECT_EQ(component.CommandNotificationName(*unit, command),
                  allow ? std::optional<std::string>("Attack") : std::nullopt)
            << allow;
        unit->DeliverCommand(command);
        // No tick is needed here, because delivery queues the action at once. A refused command
        // leaves the new unit idle.
        EXPECT_EQ(unit->IsIdle(), !allow) << allow;
        EXPECT_EQ(component.CommandNotificationName(*unit, Command(unit, "Move", CommandTarget::None)), std::nullopt);
    }
}

TEST_F(ScanMoveTest, TheInputModeTakesTheLivingSelectedEntitiesWithTheComponent) {
    config_.AllowUnexploredTarget = false;
    SimEntity* carrier = Unit(PackedCell(2, 2));
    SimEntity* plain = w_.Unit(w_.viewer, PackedCell(3, 2));
    // This entity carries the component too, so its zero hit points are the one reason to leave it
    // out.
    std::vector<std::unique_ptr<Object>> deadParts;
    deadParts.push_back(std::make_unique<ScanMoveComponent>(config_));
    deadParts.push_back(std::make_unique<RecordingHealth>(0));
    SimEntity* dead = w_.Unit(w_.viewer, PackedCell(4, 2), std::move(deadParts));
    ASSERT_TRUE(dead->IsDead());

    // None of the three qualifies: one lacks the component, one is dead and one is a null pointer,
    // which must be skipped without being read.
    const AttackMoveInputMode none({plain, dead, nullptr}, 3);
    EXPECT_TRUE(none.Subjects().empty());
    EXPECT_EQ(none.ExpectedButton(), 3);

    // The one fitting unit sits between two that are dropped, so its place in the selection does
    // not matter.
    const AttackMoveInputMode mode({plain, carrier, dead}, 1);
    ASSERT_EQ(mode.Subjects().size(), 1u);
    EXPECT_EQ(mode.Subjects()[0].Entity.get(), carrier);
    // Address comparison: the subject refers to the component inside the unit, not to a copy.
    EXPECT_EQ(mode.Subjects()[0].Component, &carrier->Get<ScanMoveComponent>());
    // Follows from AllowUnexploredTarget being false at the top of the test.
    EXPECT_TRUE(AttackMoveInputMode::RefusesUnexplored(mode.Subjects()[0]));
    EXPECT_EQ(mode.Subjects()[0].Component->CursorFor(true, true), "assault-move-blocked");
}

} // namespace ScanMoveTests
} // namespace Veltor::Common
