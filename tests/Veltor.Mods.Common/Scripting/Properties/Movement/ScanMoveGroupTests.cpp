/*
 * Checks how a unit sweeps a list of cells: each cell becomes a scan-and-attack move plus a wait,
 * and a callback action at the end queues the whole sweep again when it is to repeat. The fixture
 * runs real Lua in the context, so a condition is a Lua function and its side effects are read
 * back through globals. A condition is asked once when the sweep is queued and again at each
 * repeat, and failures at those two moments surface differently. Cases that share a unit cancel
 * and tick between rounds to start from an empty chain.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ScanMoveGroup.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/SeekAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScanMoveGroupTests {

// A ground unit on cell 1,1 of an open map, and its group.
class ScanMoveGroupTest : public ::testing::Test {
protected:
    // The log and output callbacks discard their text, so scripts in these tests stay silent.
    ScanMoveGroupTest() {
        ScriptContextOptions options;
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(world.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        unit = world.Unit(world.viewer, PackedCell(1, 1));
        group = std::make_unique<ScanMoveGroup>(*context, *unit);
    }
    // The group leaves first, then the unit's actions, then the context. A repeat action may hold
    // a script function, so it is released before the context is disposed.
    ~ScanMoveGroupTest() override {
        group.reset();
        unit->CancelCurrentAction();
        unit->ReleaseActions();
        context->Dispose();
    }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // The code is an expression. The prefix turns it into a chunk that returns it, and at(0)
    // throws if no value came back.
    ScriptValue Function(const std::string& code) { return Run("return " + code).at(0); }

    // The type names of the entity's chain, in order.
    std::vector<std::string> Chain() const {
        std::vector<std::string> names;
        for (auto a = unit->ActionHead(); a != nullptr; a = a->Next())
            if (a->State() != EntityActionState::Done) names.emplace_back(a->Type().Name());
        return names;
    }

    ::Veltor::Testing::RecordingManager commands; // the scripts end through it
    // The world is given the address of the manager, so the manager is declared above it: it is
    // constructed earlier and destroyed later.
    Testing::GroundWorld world{false, false, {}, &commands};
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* unit = nullptr;
    std::unique_ptr<ScanMoveGroup> group;
};

const std::string Scan = "ScanAndAttackAction", Wait = "WaitAction", Repeat = "CallbackAction";

TEST_F(ScanMoveGroupTest, ASweepQueuesAMoveAndAWaitPerCell) {
    // Three cells give 3 * 2 = 6 actions, and looping adds one callback at the end. An empty list
    // queues nothing even with loop set, since a repeat without moves would only call itself.
    const std::vector<PackedCell> cells{PackedCell(4, 1), PackedCell(4, 4), PackedCell(1, 4)};
    struct Case {
        std::vector<PackedCell> cells;
        bool loop;
        std::vector<std::string> chain;
    };
    for (const Case& c :
         {Case{cells, false, {Scan, Wait, Scan, Wait, Scan, Wait}},
          Case{cells, true, {Scan, Wait, Scan, Wait, Scan, Wait, Repeat}}, Case{{}, true, {}}, Case{{}, false, {}}}) {
        SCOPED_TRACE(c.loop);
        group->SweepWaypoints(c.cells, c.loop, 2);
        EXPECT_EQ(Chain(), c.chain);
        // The cancel together with one tick empties the chain, so the next case is compared with
        // its own actions alone.
        unit->CancelCurrentAction();
        world.Tick();
        EXPECT_TRUE(unit->IsIdle());
    }
}

TEST_F(ScanMoveGroupTest, TheUnitWorksOffTheSweepAndARepeatQueuesItAgain) {
    group->SweepWaypoints({PackedCell(4, 1), PackedCell(4, 4)}, false, 0);
    world.Tick(300);
    EXPECT_TRUE(unit->IsIdle());
    // The unit need not stop on the last cell exactly; up to 2 cells away on each axis is
    // accepted.
    EXPECT_LE(std::abs(unit->Location().X() - 4), 2);
    EXPECT_LE(std::abs(unit->Location().Y() - 4), 2);

    group->SweepWaypoints({PackedCell(1, 1)}, true, 0);
    world.Tick(300);
    // However many rounds have passed after 300 ticks, a looping sweep leaves the unit busy, with
    // the callback that starts the next round last in the chain.
    EXPECT_FALSE(unit->IsIdle());
    EXPECT_EQ(Chain().back(), Repeat);
}

TEST_F(ScanMoveGroupTest, ALoopWhoseMovesEndAtOnceRepeatsOncePerTick) {
    // The unit stands on the cell already: each sweep is over in the frame
    // it starts.
    for (bool conditioned : {false, true}) {
        SCOPED_TRACE(conditioned);
        // The counter is a Lua global, so it has to be reset for each round of the loop.
        Run("calls = 0");
        if (conditioned)
            group->SweepWaypointsWhile({PackedCell(1, 1)}, Function("function() calls = calls + 1 return true end"), 0);
        else
            group->SweepWaypoints({PackedCell(1, 1)}, true, 0);
        world.Tick(5);
        EXPECT_FALSE(unit->IsIdle());
        EXPECT_EQ(unit->Location(), PackedCell(1, 1));
        // The 1 in the limit is the call made while the first sweep is queued, which gives at most
        // 1 + 2 * 5 = 11 calls for 5 ticks. A condition asked again and again within one frame
        // would go far beyond that.
        if (conditioned) {
            // At most two sweeps a frame: the one a repeat queues may end
            // in the frame, and the repeat after it waits a tick.
            EXPECT_LE(Run("return calls").at(0).AsNumber(), 1 + 2 * 5);
        }
        unit->CancelCurrentAction();
        world.Tick();
    }
}

TEST_F(ScanMoveGroupTest, AConditionedSweepRepeatsWhileTheConditionHolds) {
    // Each case: the answers of the condition in turn, and how many sweeps run.
    struct Case {
        const char* answers;
        int32_t calls;
    };
    // The answer decides whether a repeat follows, not whether the sweep runs: with {false} one
    // sweep still happens. With {true, nil}, the first answer adds a repeat, the second call
    // queues a last sweep without one, and the count is 2. Lua truth applies, so 1 and 'yes' both
    // mean go on and only false and nil stop.
    for (const Case& c : {Case{"{false}", 1}, Case{"{true, nil}", 2}, Case{"{1, 'yes', false}", 3}}) {
        SCOPED_TRACE(c.answers);
        // Resets the globals the condition reads. The call number is the index into answers, so
        // calls has to restart at 0.
        Run(std::string("answers = ") + c.answers + " calls = 0 seen = nil");
        const ScriptValue condition = Function("function(e) calls = calls + 1 seen = e return answers[calls] end");
        group->SweepWaypointsWhile({PackedCell(3, 1)}, condition, 0);
        // The first answer alone shapes the first chain: a count of 1 means it was false, so no
        // callback is queued.
        const std::vector<std::string> first =
            c.calls == 1 ? std::vector<std::string>{Scan, Wait} : std::vector<std::string>{Scan, Wait, Repeat};
        EXPECT_EQ(Chain(), first);
        world.Tick(400);
        EXPECT_TRUE(unit->IsIdle());
        EXPECT_EQ(Run("return calls").at(0).AsNumber(), c.calls);
        EXPECT_FALSE(context->FatalErrorOccurred());
    }
    // The condition receives an argument that is not nil, which the Lua function stored in seen.
    EXPECT_FALSE(Run("return seen == nil").at(0).AsBoolean());
}

TEST_F(ScanMoveGroupTest, AConditionThatFailsAtARepeatEndsTheScriptsNotTheTick) {
    const ScriptValue failing = Function("function() error('at once') end");
    // Here the condition fails while the sweep is being queued. The error goes to the caller as an
    // exception and the context is not marked as failed.
    EXPECT_THROW(group->SweepWaypointsWhile({PackedCell(2, 1)}, failing, 0), ScriptError);
    unit->CancelCurrentAction();
    world.Tick();
    EXPECT_FALSE(context->FatalErrorOccurred());

    Run("calls = 0");
    // The first call answers true and so queues a repeat. The second happens inside a tick, where
    // no script caller could receive an exception, so the failure is recorded in the context and
    // the tick goes on.
    const ScriptValue condition = Function("function() calls = calls + 1 if calls > 1 then error('late') end "
                                           "return true end");
    group->SweepWaypointsWhile({PackedCell(2, 1)}, condition, 0);
    EXPECT_NO_THROW(world.Tick(200));
    EXPECT_TRUE(context->FatalErrorOccurred());
}

// The unit has nothing to attack with, so the action is queued all the same and finishes on its
// first tick.
TEST_F(ScanMoveGroupTest, ASeekWithoutAnAttackEndsAtOnce) {
    group->QueueSeekAndAttack();
    EXPECT_EQ(Chain(), std::vector<std::string>{"SeekAndAttackAction"});
    world.Tick();
    EXPECT_TRUE(unit->IsIdle());
}

TEST_F(ScanMoveGroupTest, OnlyEntitiesWithAMoverHaveTheGroup) {
    // The qualified name selects the base world's Unit, which takes a position and adds no mover.
    // 1536 is 1024 + 512, the middle of cell 1,1. The group looks for the mover when it is
    // constructed, so the throw comes there and not at a later call.
    SimEntity* still = world.RulesWorld::Unit(world.viewer, Int3Position(1536, 1536, 0));
    EXPECT_THROW(ScanMoveGroup(*context, *still), NullReferenceError);
}

} // namespace ScanMoveGroupTests
} // namespace Veltor::Common
