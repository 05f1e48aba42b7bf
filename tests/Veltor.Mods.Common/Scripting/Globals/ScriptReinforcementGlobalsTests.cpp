/*
 * Runs Lua calls of the reinforcement table in a small cargo world and checks when the new
 * entities enter, where they go and when their callbacks run. A test runs a script that creates
 * entities, takes them back as C++ pointers, and then ticks the world, since the entries, moves
 * and callbacks happen during ticks and not in the call itself. Callbacks write into the Lua table
 * heard, which the tests read afterwards. Other tests check that failing calls leave no entities
 * or effects in the world, and that references to script functions are released even when a
 * callback raises an error.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptReinforcementGlobals.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Scripting/Globals/DelayedSpawnEffect.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellGlobals.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include "../../Transport/Cargo/CargoWorld.h"

#include "../HeldScriptReferences.h"
#include "GlobalTableTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptReinforcementGlobalsTests {

// The cargo world with the table published as Reinforcements and the
// owner as "ally"; scripts note what their callbacks hear in `heard`.
class ScriptReinforcementGlobalsTest : public ::testing::Test {
protected:
    // Both table types have to be registered before the context is built from them; the cell table
    // is there because the scripts write their paths with Cell.New. heard is created last, once a
    // runtime exists to hold it.
    ScriptReinforcementGlobalsTest() {
        types.Add<ScriptReinforcementGlobals>();
        types.Add<ScriptCellGlobals>();
        context = std::make_unique<ScriptContext>(world.World(), nullptr, types, std::vector<std::string>{},
                                                  GlobalTableTesting::QuietOptions());
        context->RegisterGlobal("ally", world.ally);
        Run("heard = {}");
    }
    ~ScriptReinforcementGlobalsTest() override {
        // The world's entities are let go of before the scripts' runtime.
        for (SimEntity& e : SpawnedAll()) world.kept.push_back(e.shared_from_this());
        context->Dispose();
    }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // Expects the script to return an array of entities, so a single one is wrapped as
    // "{result[1]}". Each entity found is also added to made. If the conversion fails, the test is
    // marked as failed but goes on with the list as it is.
    std::vector<SimEntity*> EntitiesOf(const std::string& code) {
        std::vector<SimEntity*> entities;
        EXPECT_TRUE(ScriptValueConversions::TryGetHostValueAs(Run(code).at(0), entities)) << code;
        for (SimEntity* e : entities) made.push_back(e->shared_from_this());
        return entities;
    }
    std::vector<std::reference_wrapper<SimEntity>> SpawnedAll() {
        std::vector<std::reference_wrapper<SimEntity>> all;
        for (auto& e : made) all.push_back(*e);
        return all;
    }
    int32_t SpawnEffects() {
        int32_t count = 0;
        for (const auto& effect : world.World().Effects())
            if (dynamic_cast<const DelayedSpawnEffect*>(effect.get()) != nullptr) ++count;
        return count;
    }
    std::string ErrorOf(const std::string& code) { return GlobalTableTesting::ErrorOf(*context, code); }
    // Runs on the runtime directly, which still answers after a callback's error has stopped the
    // context's scripts.
    int32_t Heard() { return static_cast<int32_t>(Run("return #heard").at(0).AsNumber()); }

    // Declared before the context, so the world outlives it.
    Testing::CargoWorld world;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    // Shares in the entities, which keep the raw pointers given out by EntitiesOf valid after an
    // entity has left the world or been disposed of.
    std::vector<std::shared_ptr<SimEntity>> made;
};

TEST_F(ScriptReinforcementGlobalsTest, EntitiesEnterOneIntervalApartAndWalkThePath) {
    const std::vector<SimEntity*> entities = EntitiesOf(
        "return Reinforcements.Reinforce(ally, {'infantry', 'heavy', 'infantry'}, {Cell.New(1, 1), Cell.New(6, 1)},"
        " 25, function(e) heard[#heard + 1] = e end)");
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0]->DescriptorName(), "infantry");
    EXPECT_EQ(entities[1]->DescriptorName(), "heavy");
    EXPECT_EQ(entities[0]->Owner(), world.ally);
    EXPECT_EQ(SpawnEffects(), 0) << "the effects join the world at the end of the frame";

    // Ticks of the effects after which each entity is in the world.
    std::vector<int32_t> entered(3, -1);
    for (int32_t tick = 1; tick <= 60; ++tick) {
        world.Tick();
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (entered[i] < 0 && entities[i]->InWorld()) {
                entered[i] = tick;
                EXPECT_FALSE(entities[i]->IsIdle()) << "walks the rest of the path";
            }
    }
    // Called between frames, the effects join the world at the end of the
    // first one: their first tick is the second frame's.
    EXPECT_EQ(entered, (std::vector<int32_t>{2, 27, 52})) << "after 1, 26 and 51 ticks of the effects";
    EXPECT_EQ(SpawnEffects(), 0) << "each effect leaves with its entity's entry";
    world.Tick(200);
    // The path ends at column 6, so column 4 or beyond counts as arrived. The slack leaves room
    // for units that stop short of the exact cell.
    EXPECT_GE(entities[0]->Location().X(), 4) << "within two cells of the path's end";
    EXPECT_EQ(Heard(), 3) << "each callback once its moves are done";
    EXPECT_FALSE(context->FatalErrorOccurred());
}

TEST_F(ScriptReinforcementGlobalsTest, OneCellPathQueuesNoMoves) {
    const std::vector<SimEntity*> entities =
        EntitiesOf("return Reinforcements.Reinforce(ally, {'infantry'}, {Cell.New(2, 2)}, 0)");
    // Two frames are needed even with an interval of 0: the effect joins the world at the end of
    // the first and lets the entity enter in the second.
    world.Tick(2);
    ASSERT_TRUE(entities.at(0)->InWorld());
    EXPECT_TRUE(entities[0]->IsIdle());
    EXPECT_EQ(entities[0]->Location(), PackedCell(2, 2));
}

TEST_F(ScriptReinforcementGlobalsTest, FailingCallsLeaveNothingBehind) {
    // Some cases fail on the second name, after a valid 'infantry'. The count taken here shows at
    // the end that nothing made for the first name stays behind.
    const std::size_t before = world.World().EntitiesById().size();
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        {"Reinforcements.Reinforce(ally, {'infantry', 'nonesuch'}, {Cell.New(1, 1)}, 5)", "nonesuch"},
        {"Reinforcements.Reinforce(ally, {'infantry'}, {}, 5)", "at least one cell"},
        {"Reinforcements.Reinforce(ally, {}, {}, 5)", "at least one cell"},
        {"Reinforcements.Reinforce(ally, nil, {Cell.New(1, 1)}, 5)", "array of type names"},
        {"Reinforcements.Reinforce(ally, {'infantry'}, {Cell.New(1, 1)}, 5, 7)", ""},
        {"Reinforcements.ReinforceWithTransport(ally, 'transport', {'infantry', 'nonesuch'}, {Cell.New(1, 1)}, nil,"
         " nil, nil, 1)",
         "nonesuch"},
        {"Reinforcements.ReinforceWithTransport(ally, 'transport', {'infantry'}, {}, nil, nil, nil, 1)",
         "at least one cell"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.code);
        // This check is needed beside the next one: the case with 7 as its callback has an empty
        // expected text, which is found in any string, "(no error)" included.
        EXPECT_NE(error, "(no error)") << c.code;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
    }
    // Gives any delayed entry left over from the failed calls, which ask for an interval of 5,
    // time to show up.
    world.Tick(10);
    EXPECT_EQ(world.World().EntitiesById().size(), before);
    EXPECT_EQ(SpawnEffects(), 0);
}

TEST_F(ScriptReinforcementGlobalsTest, TransportWithArrivalCallbackKeepsItsLoadAndLeavesByTheExitPath) {
    Run("result = Reinforcements.ReinforceWithTransport(ally, 'transport', {'infantry', 'infantry'},"
        " {Cell.New(1, 1), Cell.New(2, 1)}, {Cell.New(6, 1)}, function(t, p) heard[#heard + 1] = #p end, nil, 1)");
    SimEntity* transport = EntitiesOf("return {result[1]}").at(0);
    const std::vector<SimEntity*> passengers = EntitiesOf("return result[2]");
    ASSERT_EQ(passengers.size(), 2u);
    // The passengers are in the hold as soon as the call returns, before the transport has entered
    // the world.
    EXPECT_EQ(Testing::CargoWorld::HoldOf(*transport).Contents().size(), 2u);
    world.Tick();
    EXPECT_TRUE(transport->InWorld());
    EXPECT_FALSE(passengers[0]->InWorld());

    bool reachedExit = false;
    for (int32_t tick = 0; tick < 400 && !transport->Disposed(); ++tick) {
        world.Tick();
        // The entry path ends at column 2 and the exit path at column 6, so column 4 is reached
        // only on the way out.
        if (transport->Location().X() >= 4) reachedExit = true;
        // Given an arrival callback, the table leaves the unloading to the script. It is checked
        // in every frame, as an unload action could come and go between two looks.
        EXPECT_EQ(dynamic_cast<UnloadCargoAction*>(transport->CurrentAction().get()), nullptr);
    }
    EXPECT_EQ(Run("return heard[1]").at(0).AsNumber(), 2) << "called with the transport and both passengers";
    EXPECT_TRUE(reachedExit);
    EXPECT_FALSE(transport->InWorld()) << "destroyed at the end of the exit path";
    EXPECT_FALSE(context->FatalErrorOccurred());
}

TEST_F(ScriptReinforcementGlobalsTest, TransportWithoutCallbacksUnloadsEveryone) {
    // The arrival callback is nil, so the table unloads the passengers itself. The later callback
    // is given and must be heard once.
    Run("result = Reinforcements.ReinforceWithTransport(ally, 'transport', {'infantry', 'infantry'},"
        " {Cell.New(1, 1), Cell.New(3, 3)}, nil, nil, function(t) heard[#heard + 1] = t end, 2)");
    const std::vector<SimEntity*> passengers = EntitiesOf("return result[2]");
    world.Tick(400);
    for (SimEntity* p : passengers) EXPECT_TRUE(p->InWorld());
    EXPECT_EQ(Heard(), 1);
}

TEST_F(ScriptReinforcementGlobalsTest, TransportWithoutHoldMakesNoPassengers) {
    const std::size_t before = world.World().EntitiesById().size();
    Run("result = Reinforcements.ReinforceWithTransport(ally, 'blocker', {'infantry'}, {Cell.New(1, 1)}, nil, nil,"
        " nil, 1)");
    EXPECT_EQ(Run("return #result[2]").at(0).AsNumber(), 0);
    // Called for its side effect: it checks that the first result is an entity and keeps it in
    // made.
    EntitiesOf("return {result[1]}");
    world.Tick();
    EXPECT_EQ(world.World().EntitiesById().size(), before + 1);
}

TEST_F(ScriptReinforcementGlobalsTest, AOneCellPathMovesNowhereAndCallsRightAfterTheEntry) {
    const std::vector<SimEntity*> entities = EntitiesOf(
        "return Reinforcements.Reinforce(ally, {'infantry'}, {Cell.New(2, 2)}, 0, function(e) heard[#heard + 1] = e"
        " end)");
    // Stops in the very frame of the entry, so that the next check can show the callback has not
    // run yet. The limit of 5 keeps a missing entry from looping forever.
    for (int32_t frame = 0; frame < 5 && !entities.at(0)->InWorld(); ++frame) world.Tick();
    ASSERT_TRUE(entities[0]->InWorld());
    EXPECT_EQ(Heard(), 0);
    world.Tick();
    EXPECT_EQ(Heard(), 1) << "the entity's first tick in the world";
    EXPECT_TRUE(entities[0]->IsIdle());
    EXPECT_EQ(entities[0]->Location(), PackedCell(2, 2));
}

TEST_F(ScriptReinforcementGlobalsTest, ErrorOfACallbackEndsTheScriptsNotTheTick) {
    const int32_t before = Testing::HeldScriptReferences(*context->Runtime());
    EntitiesOf("return Reinforcements.Reinforce(ally, {'infantry', 'infantry'}, {Cell.New(1, 1)}, 0,"
               " function(e) heard[#heard + 1] = e error('boom') end)");
    // Both entities share one Lua function, but each holds a reference of its own, so one entity's
    // release cannot take the function from the other.
    EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), before + 2) << "a copy for each entity";
    try {
        world.Tick(5);
    } catch (const NullReferenceError& e) {
        // Only the ended game's pause, which needs a command manager this
        // world lacks.
        EXPECT_NE(std::string(e.what()).find("PauseGame"), std::string::npos) << e.what();
    }
    // The first call's error stops the scripts: the second entity's call
    // runs no script.
    EXPECT_EQ(Heard(), 1);
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("boom"), std::string::npos);
    EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), before) << "each copy let go of after its call";
}

TEST_F(ScriptReinforcementGlobalsTest, TheTransportsCallbacksAreLetGoOfAfterTheirCallsEvenWhenOneRaises) {
    // The run without an error has to come first, because both share one context and an error
    // stops its scripts for good.
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises);
        Run("heard = {}");
        const int32_t before = Testing::HeldScriptReferences(*context->Runtime());
        Run(std::string("Reinforcements.ReinforceWithTransport(ally, 'transport', {'infantry'},"
                        " {Cell.New(1, 1), Cell.New(2, 1)}, nil, function(t, p) heard[#heard + 1] = #p ") +
            (raises ? "error('dropped') " : "") + "end, function(t) heard[#heard + 1] = t end, 1)");
        EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), before + 2);
        // Ends as soon as both callbacks are released, or after 400 frames, in which case the
        // check on the held references below fails.
        for (int32_t tick = 0; tick < 400 && Testing::HeldScriptReferences(*context->Runtime()) != before; ++tick) {
            // The try stands inside the loop so that the frames go on after the exception and the
            // transport can carry out its remaining orders.
            try {
                world.Tick();
            } catch (const NullReferenceError& e) {
                // The ended game's pause, which needs a command manager
                // this world lacks.
                EXPECT_NE(std::string(e.what()).find("PauseGame"), std::string::npos) << e.what();
            }
        }
        // The transport's orders go on after a callback that raised, though
        // the stopped scripts hear no more of them.
        EXPECT_EQ(Heard(), raises ? 1 : 2);
        EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), before);
        EXPECT_EQ(context->FatalErrorOccurred(), raises);
    }
}

} // namespace ScriptReinforcementGlobalsTests
} // namespace Veltor::Common
