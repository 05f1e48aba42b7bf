/*
 * Tests how command targeters decide whether to take a target, which cursor they show, and how a
 * move request reaches the mover. The fixture builds a started world with one entity each for the
 * viewer, an ally and an enemy, and every targeter is asked through the same AskRule helper. Where
 * forcing may be required, the test owns a bool that the targeter reads by reference, so changing
 * that bool between questions changes the answer. The cell command and the mover are recording
 * doubles, which lets the tests check whether and with what they were called.
 */
#include "Veltor.Mods.Common/Commands/MoveWithinRangeRequest.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostTargeting.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"
#include "Veltor.Mods.Common/Orders/ExploredCellTargeter.h"
#include "Veltor.Mods.Common/Orders/TargetEntityCommandListings.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Helpers/RulesWorld.h"
#include "AskRule.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TargeterTests {

// A cell is 1024 units wide and 512 is half of that, so cell (3, 3) gives the position (3584,
// 3584, 0).
Int3Position CellCentre(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

class TargeterTest : public ::testing::Test {
protected:
    TargeterTest() {
        // Both kinds are registered before Start() and with no components of their own; what an
        // entity needs is handed over in At().
        for (const char* name : {"pad", "tank"}) w.AddDescriptor(name, {});
        w.Start();
        self = At("tank", w.viewer, 2, 2);
        pad = At("pad", w.ally, 3, 3);
        tank = At("tank", w.enemy, 4, 4);
    }
    // The Spot part gives the entity its place, at the centre of the cell. The owner is set
    // through File() after the entity has been created.
    SimEntity* At(const char* name, ParticipantObject* owner, int32_t x, int32_t y) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Testing::Spot>(CellCentre(x, y)));
        return w.File(w.World().CreateEntityInWorld(name, std::move(parts)), owner);
    }
    // shared_from_this() works only on an entity that a shared_ptr already owns, so this must not
    // be used on one built on the stack.
    CommandTarget Aim(SimEntity* e) { return CommandTarget::Entity(e->shared_from_this()); }

    Testing::RulesWorld w;
    SimEntity* self = nullptr;
    SimEntity* pad = nullptr;
    SimEntity* tank = nullptr;
};

TEST_F(TargeterTest, ServiceHostTargeterTakesHostKindsOrAnythingForcedWhileForcingIsRequired) {
    ServiceHostCommandConfig config{{"pad"}, "enter", "enter-blocked"};
    bool requiresForce = false;
    // With true as the second argument no targeter is listed, even for a valid config.
    EXPECT_TRUE(ServiceHostTargeting::Targeters(&config, true, requiresForce).empty());
    EXPECT_THROW((void)ServiceHostTargeting::Targeters(nullptr, false, requiresForce), NullReferenceError);

    // The targeter keeps a reference to requiresForce, so the local must outlive the list.
    auto listed = ServiceHostTargeting::Targeters(&config, false, requiresForce);
    ASSERT_EQ(listed.size(), 1u);
    CommandTargetRule& targeter = *listed[0];
    EXPECT_EQ(targeter.CommandName(), ServiceHostTargeting::Command);
    EXPECT_EQ(targeter.Priority(), 5);

    struct Case {
        bool RequiresForce;
        SimEntity* Target;
        int32_t Modifiers;
        std::optional<std::string> Cursor;
    };
    // The config lists "pad" alone. Without the force requirement a pad is taken and a tank is
    // not. With it, an unforced pad is refused, while a forced order takes either kind and the
    // cursor tells them apart: "enter" for the listed pad, "enter-blocked" for the tank.
    const Case cases[] = {
        {false, pad, 0, "enter"},
        {false, pad, CommandTargetRule::ForceAltModifier, "enter"},
        {false, tank, 0, std::nullopt},
        {true, pad, 0, std::nullopt},
        {true, pad, CommandTargetRule::ForceAltModifier, "enter"},
        {true, tank, CommandTargetRule::ForceAltModifier, "enter-blocked"},
    };
    for (const Case& c : cases) {
        requiresForce = c.RequiresForce; // read on every test
        // The starting text shows that a refusal leaves the caller's cursor untouched.
        std::string cursor = "unchanged";
        const bool taken = Testing::AskRule(targeter, *self, Aim(c.Target), c.Modifiers, cursor);
        EXPECT_EQ(taken, c.Cursor.has_value()) << c.Target->DescriptorName() << " " << c.RequiresForce;
        EXPECT_EQ(cursor, c.Cursor.value_or("unchanged"));
    }
    std::string cursor;
    EXPECT_FALSE(Testing::AskRule(targeter, *self, CommandTarget::Position(CellCentre(3, 3)), 0, cursor)) << "terrain";
    pad->SetDestroyed(true);
    EXPECT_FALSE(Testing::AskRule(targeter, *self, Aim(pad), 0, cursor)) << "a dead target";
}

TEST_F(TargeterTest, TargetEntityCommandNeedsForcingWhileItsConditionHolds) {
    TargetEntityCommandSettings settings{"attack", "attack-blocked", nullptr};
    bool requiresForce = false;
    // The settings start with a null condition, so there is no flag to watch.
    EXPECT_TRUE(TargetEntityCommandListings::FlagWatchers(settings, requiresForce).empty());
    EXPECT_THROW((void)TargetEntityCommandListings::Targeters(nullptr, requiresForce), NullReferenceError);

    // The condition must be set before the watchers are requested again, because their flag names
    // are taken from the expression.
    settings.RequiresForceCondition = std::make_shared<const FlagExpression>("cloaked && !revealed");
    std::vector<FlagObserver> watchers = TargetEntityCommandListings::FlagWatchers(settings, requiresForce);
    ASSERT_EQ(watchers.size(), 1u);
    EXPECT_EQ(watchers[0].FlagNames, (std::vector<std::string>{"cloaked", "revealed"}));
    // The watcher and the targeter share this bool: the watcher writes it when flags change and
    // the targeter reads it when asked.
    auto listed = TargetEntityCommandListings::Targeters(&settings, requiresForce);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->Priority(), 6);

    StateFlagLevels levels;
    struct Case {
        int32_t Cloaked, Revealed, Modifiers;
        bool Taken;
    };
    // With cloaked 1 and revealed 0 the condition is true, so a plain order is refused and a
    // forced one is taken. Raising revealed to 1 makes it false again, and the plain order goes
    // through.
    const Case cases[] = {
        {0, 0, 0, true}, {1, 0, 0, false}, {1, 0, CommandTargetRule::ForceAltModifier, true}, {1, 1, 0, true}};
    for (const Case& c : cases) {
        // Both flags are set for each case because the levels object carries its values over from
        // the case before.
        levels.Set("cloaked", c.Cloaked);
        levels.Set("revealed", c.Revealed);
        (*watchers[0].Notifier)(*self, levels);
        EXPECT_EQ(requiresForce, c.Cloaked > 0 && c.Revealed == 0);
        std::string cursor;
        EXPECT_EQ(Testing::AskRule(*listed[0], *self, Aim(tank), c.Modifiers, cursor), c.Taken)
            << c.Cloaked << c.Revealed;
        // A refusal writes nothing, so the cursor stays empty.
        EXPECT_EQ(cursor, c.Taken ? "attack" : "");
    }
}

// Accepts the cells it lists, counting the questions.
class ListedCells final : public ExploredCellCommand {
public:
    std::optional<std::string> CursorForCell(const SimEntity&, PackedCell cell) const override {
        // Counted before the lookup, so a question that ends in a refusal counts too.
        ++Asked;
        for (PackedCell c : Cells)
            if (c == cell) return "harvest";
        return std::nullopt;
    }
    std::vector<PackedCell> Cells;
    // Mutable because CursorForCell is const.
    mutable int Asked = 0;
};

TEST_F(TargeterTest, ExploredCellTargeterTakesExploredCellsTheCommandAccepts) {
    ListedCells command;
    // The command accepts (3, 3) and (4, 3), while the viewer has explored (3, 3) and (5, 3). Only
    // (3, 3) passes both checks, so each of the other two cells fails for exactly one reason.
    command.Cells = {PackedCell(3, 3), PackedCell(4, 3)};
    const MapCoord explored[] = {{3, 3}, {5, 3}};
    w.visibility->ExploreCells(explored);
    // Exploration is resolved for the viewer, who owns self, before any targeter is asked.
    w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());

    // Both flags must be true; either one being false gives an empty list.
    EXPECT_TRUE(ExploredCellTargeter::ListFor(true, false, command).empty());
    EXPECT_TRUE(ExploredCellTargeter::ListFor(false, true, command).empty());
    auto listed = ExploredCellTargeter::ListFor(true, true, command);
    ASSERT_EQ(listed.size(), 1u);
    CommandTargetRule& targeter = *listed[0];
    EXPECT_EQ(targeter.Priority(), 10);
    EXPECT_FALSE(targeter.IsQueued());
    EXPECT_TRUE(
        targeter.TargetOverridesSelection(*self, CommandTarget::Position(CellCentre(3, 3)), {}, PackedCell(3, 3), 0));

    struct Case {
        CommandTarget Target;
        int32_t Modifiers;
        bool Taken;
        // Says whether the command should be consulted at all. An entity, a forced order and an
        // unexplored cell are turned down before that, so a command need not handle them.
        bool Asks;
        const char* What;
    };
    const Case cases[] = {
        {CommandTarget::Position(CellCentre(3, 3)), CommandTargetRule::QueueModifier, true, true, "explored, accepted"},
        {CommandTarget::Entity(pad->shared_from_this()), CommandTargetRule::QueueModifier, false, false, "an entity"},
        {CommandTarget::Position(CellCentre(3, 3)), CommandTargetRule::ForceAltModifier, false, false, "forced"},
        {CommandTarget::Position(CellCentre(4, 3)), 0, false, false, "not explored"},
        {CommandTarget::Position(CellCentre(5, 3)), 0, false, true, "not accepted"},
        {CommandTarget::Position(CellCentre(3, 3)), 0, true, true, "not queued"},
    };
    for (const Case& c : cases) {
        // Starting from true makes both outcomes visible: a taken order without QueueModifier has
        // to clear the flag, and a refusal has to leave it set.
        targeter.SetQueued(true);
        std::string cursor = "unchanged";
        // The counter runs on across the cases, so each one compares the difference.
        const int asked = command.Asked;
        EXPECT_EQ(Testing::AskRule(targeter, *self, c.Target, c.Modifiers, cursor), c.Taken) << c.What;
        EXPECT_EQ(command.Asked - asked, c.Asks ? 1 : 0) << c.What;
        EXPECT_EQ(cursor, c.Taken ? "harvest" : "unchanged") << c.What;
        // For "not queued" the order is taken with modifiers 0, so false is expected; for "forced"
        // it is refused, so the true set above must remain.
        EXPECT_EQ(targeter.IsQueued(), !c.Taken || (c.Modifiers & CommandTargetRule::QueueModifier) != 0) << c.What;
    }
}

// Stands in for a real mover: it stores the arguments of MoveWithinRange and starts no movement,
// returning a null action. Calls to the other two methods leave no record.
class RecordingMover final : public EntityMover {
public:
    struct Call {
        SimEntity* Entity;
        // Held by value, so the record does not depend on the caller's target living on.
        CommandTarget Target;
        WorldLength Min, Max;
        std::optional<Int3Position> Initial;
        std::optional<ArgbColor> Line;
    };
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity& entity, const CommandTarget& target, WorldLength min,
                                                  WorldLength max, std::optional<Int3Position> initial,
                                                  std::optional<ArgbColor> line) override {
        Calls.push_back({&entity, target, min, max, initial, line});
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    std::vector<Call> Calls;
};

TEST_F(TargeterTest, MoveWithinRangeRequestAsksTheMoverWhenCalledWithACopyOfTheTarget) {
    RecordingMover mover;
    CommandTarget target = Aim(pad);
    auto request = MoveWithinRangeRequest(*self, mover, target, WorldLength(1536), ArgbColor(0xFF00FF00));
    // Changing the variable after the request is built proves that the request holds its own copy;
    // a reference would record this position instead of the pad.
    target = CommandTarget::Position(CellCentre(1, 1));
    EXPECT_TRUE(mover.Calls.empty()) << "nothing until the action starts";
    (void)request();
    ASSERT_EQ(mover.Calls.size(), 1u);
    const RecordingMover::Call& call = mover.Calls[0];
    EXPECT_EQ(call.Entity, self);
    EXPECT_EQ(call.Target.TargetEntity().get(), pad);
    // The request is given one distance, which becomes the maximum; the minimum is zero.
    EXPECT_EQ(call.Min, WorldLength(0));
    EXPECT_EQ(call.Max, WorldLength(1536));
    EXPECT_FALSE(call.Initial.has_value());
    EXPECT_EQ(call.Line, ArgbColor(0xFF00FF00));
}

} // namespace TargeterTests
} // namespace Veltor::Common
