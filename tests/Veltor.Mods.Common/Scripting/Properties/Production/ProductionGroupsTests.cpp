/*
 * Exercises production ordered by scripts at two levels: single orders and batches on a factory,
 * and batches spread over a participant's queues. A batch puts its items in a queue, listens for
 * finished entities through the script event hooks and calls the Lua callback once when the last
 * expected entity is out. Most cases check what remains afterwards: no listener, no pending entry
 * and no second call, even if the callback failed. The fixtures register types and extra
 * components before the world starts, and progress is then made by ticking until the owner has the
 * wanted entities.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/BatchProductionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ParticipantProductionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ProductionOrderGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/RallyCellGroup.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Movement/Actions/RetryingCallbackAction.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Production/ProducerQueue.h"
#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"
#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProductionGroupsTests {

// The ally's factory of QueueWorld with script hooks and a gathering
// point; "jeep" takes 5 frames, "boat" is built by naval queues only and
// "rock" by none.
class ProductionGroupsTest : public ::testing::Test {
protected:
    // Describes types and extras but does not start the world, so that a test can still change the
    // configuration and then call Start.
    ProductionGroupsTest() {
        t.w.commands = &commands; // a failing script ends the game through it
        t.factoryExtras = {std::make_shared<ScriptEventHooksConfig>(), rally};
        t.Type("tank", 100, 3);
        t.Type("jeep", 50, 5);
        // Type returns the config it made, and its queue types are replaced here. The factory has
        // no naval queue, so this type is known to the rules but has no queue here to build it.
        t.Type("boat", 10, 1)->QueueTypes = {"naval"};
        t.w.AddDescriptor("rock", {});
    }
    // The context exists only after Start, so a test that ended earlier has nothing to dispose.
    ~ProductionGroupsTest() override {
        if (context) context->Dispose();
    }
    SimEntity& Start() {
        SimEntity& factory = t.Start();
        context = Testing::QuietScriptContext(t.w.World(), types);
        return factory;
    }
    // Dead entities are left out, so the count drops as soon as a test destroys one, even if the
    // world still lists it.
    int Owned(const std::string& name) {
        int n = 0;
        for (const auto& [id, e] : t.w.World().EntitiesById())
            if (e->DescriptorName() == name && e->Owner() == t.owner && !e->IsDead()) ++n;
        return n;
    }
    // Unlike the count, this does not skip dead entities, and it returns null if there is no
    // match.
    SimEntity* FirstOwned(const std::string& name) {
        for (const auto& [id, e] : t.w.World().EntitiesById())
            if (e->DescriptorName() == name && e->Owner() == t.owner) return e.get();
        return nullptr;
    }
    // Takes the first returned value, so the chunk has to return something. That is why plain
    // assignments in these tests end with "return 0".
    ScriptValue Lua(const std::string& code) { return context->Runtime()->Run(code, "test").at(0); }
    int64_t Global(const std::string& name) {
        return static_cast<int64_t>(context->Runtime()->Run("return " + name, "test").at(0).AsNumber());
    }

    ::Veltor::Testing::RecordingManager commands;
    Testing::QueueWorld t;
    std::shared_ptr<GatheringPointConfig> rally = std::make_shared<GatheringPointConfig>();
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(ProductionGroupsTest, AnOrderWaitsInTheChainUntilAProducerTakesIt) {
    // The expression holds while "go" is absent, which keeps the producer from taking the order
    // until the flag is granted.
    t.spawnerConfig->SecondFlagExpression = std::make_shared<FlagExpression>("!go");
    t.spawnerConfig->EvaluateDefaultConditions();
    SimEntity& factory = Start();
    ProductionOrderGroup group(*context, factory);
    group.QueueProductionOrder("tank", std::nullopt, std::nullopt);
    t.Tick(3);
    EXPECT_EQ(Owned("tank"), 0);
    // An order no producer accepts is neither dropped nor reported. It stays the current action
    // and tries again on later ticks.
    ASSERT_NE(std::dynamic_pointer_cast<RetryingCallbackAction>(factory.CurrentAction()), nullptr);
    factory.GrantFlag("go");
    t.Tick(3);
    EXPECT_EQ(Owned("tank"), 1);
    EXPECT_TRUE(factory.IsIdle());
}

TEST_F(ProductionGroupsTest, TheProductionTypeFiltersTheProducersUnlessItIsEmpty) {
    SimEntity& factory = Start();
    ProductionOrderGroup group(*context, factory);
    // Without a given production type the type's own queue types decide, here "naval", and the
    // factory's producer does not match.
    group.QueueProductionOrder("boat", std::nullopt, std::nullopt);
    t.Tick(3);
    EXPECT_EQ(Owned("boat"), 0) << "no naval producer";
    // The refused order would stay at the head and block the next one, so it is cancelled and a
    // tick lets it end.
    factory.CancelCurrentAction();
    t.Tick();
    // An empty string is different from no value: it switches the filter off, and any producer may
    // then build the boat.
    group.QueueProductionOrder("boat", std::nullopt, std::string());
    t.Tick(3);
    EXPECT_EQ(Owned("boat"), 1);
    EXPECT_TRUE(factory.IsIdle());
}

TEST_F(ProductionGroupsTest, OrdersOfTypesTheRulesCannotBuildAreRefusedBeforeAnythingIsQueued) {
    SimEntity& factory = Start();
    ProductionOrderGroup order(*context, factory);
    BatchProductionGroup batch(*context, factory);
    for (const char* type : {"unknown", "rock"}) {
        EXPECT_THROW(order.QueueProductionOrder(type, std::nullopt, std::nullopt), ScriptError) << type;
        // The valid "tank" comes first on purpose. All names have to be checked before the first
        // is queued, otherwise a tank would be left in the queue.
        EXPECT_THROW(batch.BuildTypes({"tank", type}, ScriptValue()), ScriptError) << type;
        EXPECT_THROW((void)batch.IsBuilding(type), ScriptError) << type;
    }
    EXPECT_TRUE(factory.IsIdle());
    EXPECT_TRUE(t.Names().empty());
    // A refused batch must not leave its listener on the signal, because that listener would make
    // later batches look busy.
    EXPECT_EQ(factory.Get<ScriptEventHooks>().ProducedSignal.Count(), 0u);
}

TEST_F(ProductionGroupsTest, ABatchCallsBackOnceWithTheEntitiesStillAlive) {
    SimEntity& factory = Start();
    BatchProductionGroup group(*context, factory);
    // got starts at -1, a value no list length can have, so it also shows whether the callback has
    // run.
    Lua("calls, got = 0, -1; return 0");
    ScriptValue callback = Lua("return function(list) calls = calls + 1; got = #list end");
    EXPECT_FALSE(group.IsBuilding("tank"));
    ASSERT_TRUE(group.BuildTypes({"tank", "jeep"}, callback));
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"tank", "jeep"}));
    EXPECT_TRUE(group.IsBuilding("jeep"));
    // Refusal because of a busy queue is a false result, not an error, and the queue keeps its two
    // items.
    EXPECT_FALSE(group.BuildTypes({"tank"}, ScriptValue())) << "the only queue is busy";
    EXPECT_EQ(t.Names().size(), 2u);
    for (int i = 0; i < 20 && Owned("tank") == 0; ++i) t.Tick();
    ASSERT_EQ(Owned("tank"), 1);
    // One of the two entities is out, but the callback waits for the whole batch.
    EXPECT_EQ(Global("calls"), 0);
    // The tank dies after it was counted as produced. The batch still completes with the jeep, and
    // only entities alive at that moment are passed on, so the list has length 1.
    FirstOwned("tank")->Destroy();
    for (int i = 0; i < 20 && Owned("jeep") == 0; ++i) t.Tick();
    ASSERT_EQ(Owned("jeep"), 1);
    EXPECT_EQ(Global("calls"), 1);
    EXPECT_EQ(Global("got"), 1) << "the destroyed tank is left out";
    EXPECT_EQ(factory.Get<ScriptEventHooks>().ProducedSignal.Count(), 0u);
    EXPECT_FALSE(group.IsBuilding("jeep"));
    // With the listener gone the group takes a new batch, and the same Lua function can serve
    // again, bringing the count to 2.
    EXPECT_TRUE(group.BuildTypes({"tank"}, callback));
    for (int i = 0; i < 20 && Owned("tank") == 0; ++i) t.Tick();
    EXPECT_EQ(Global("calls"), 2);
}

TEST_F(ProductionGroupsTest, AFailingCallbackEndsTheScriptsNotTheQueueAndIsSpent) {
    SimEntity& factory = Start();
    BatchProductionGroup group(*context, factory);
    Lua("calls = 0; return 0");
    ASSERT_TRUE(group.BuildTypes({"tank"}, Lua("return function() calls = calls + 1; error('boom') end")));
    // The error is raised while the tank is being produced, within the tick. It must stop there,
    // so that the tank still appears and the queue carries on.
    for (int i = 0; i < 20 && Owned("tank") == 0; ++i) EXPECT_NO_THROW(t.Tick());
    EXPECT_EQ(Owned("tank"), 1);
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_EQ(factory.Get<ScriptEventHooks>().ProducedSignal.Count(), 0u);
    // The mark is cleared so that scripts could run again. If calls then stays at 1 after another
    // tank, the reason is the removed listener and not a stopped context.
    context->SetFatalErrorOccurred(false);
    t.Order("tank");
    for (int i = 0; i < 20 && Owned("tank") == 1; ++i) t.Tick();
    EXPECT_EQ(Owned("tank"), 2);
    EXPECT_EQ(Global("calls"), 1);
}

// A callback registered by a script listens to the same signal as a batch, and the group tells
// busy from free by the listeners on it. It therefore reports building although the queue is
// empty.
TEST_F(ProductionGroupsTest, ProductionCallbacksOfTheEntityBlockABatch) {
    SimEntity& factory = Start();
    BatchProductionGroup group(*context, factory);
    factory.Get<ScriptEventHooks>().Register(static_cast<int32_t>(TriggerKind::Produced), Lua("return function() end"),
                                             *context);
    EXPECT_TRUE(group.IsBuilding("tank"));
    EXPECT_FALSE(group.BuildTypes({"tank"}, ScriptValue()));
    EXPECT_TRUE(t.Names().empty());
}

TEST_F(ProductionGroupsTest, TheRallyCellIsThePathsEndElseTheNearestExitsCellElseTheEntitysOwn) {
    auto exit = std::make_shared<ExitPointConfig>();
    // The factory stands on 3,3, so an offset of 2,1 gives the exit cell 5,4. The exit has to be
    // added before Start to become part of the factory.
    exit->ExitCell = CellOffset(2, 1);
    t.factoryExtras.push_back(exit);
    SimEntity& factory = Start();
    RallyCellGroup group(*context, factory);
    ASSERT_TRUE(factory.Get<GatheringPoint>().Path().empty());
    EXPECT_EQ(group.RallyCell(), PackedCell(5, 4));
    // Setting the cell replaces the path with this single cell, and from then on the path's end
    // wins over the exit.
    group.SetRallyCell(PackedCell(7, 8));
    EXPECT_EQ(group.RallyCell(), PackedCell(7, 8));
    EXPECT_EQ(factory.Get<GatheringPoint>().Path(), (std::vector<PackedCell>{PackedCell(7, 8)}));
}

TEST(RallyCellGroupTest, WithoutPathOrExitTheEntitysOwnCell) {
    Testing::QueueWorld t;
    t.factoryExtras = {std::make_shared<GatheringPointConfig>()};
    SimEntity& factory = t.Start();
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context = Testing::QuietScriptContext(t.w.World(), types);
    EXPECT_EQ(RallyCellGroup(*context, factory).RallyCell(), PackedCell(3, 3));
    // The participant's own entity has no gathering point, and the group requires one when it is
    // constructed.
    EXPECT_THROW(RallyCellGroup(*context, *t.owner->ParticipantEntity()), NullReferenceError);
    context->Dispose();
}

// The ally's own entity carries script hooks and a vehicle queue whose
// producer is the factory.
class ParticipantProductionTest : public ProductionGroupsTest {
protected:
    // Starts the world itself, so the tests built on this fixture only use the group. The extras
    // must be set before Start, and the group is made after it because it needs the context.
    ParticipantProductionTest() {
        auto queue = std::make_shared<ProducerQueueConfig>();
        queue->QueueKind = "vehicle";
        t.playerExtras = {std::make_shared<ScriptEventHooksConfig>(), queue};
        Start();
        t.Tick(); // the queue is enabled once it has seen its producer
        group = std::make_unique<ParticipantProductionGroup>(*context, *t.owner);
        Lua("calls, got = 0, -1; return 0");
    }
    // Runs before the base destructor, so the group is gone when the context is disposed.
    ~ParticipantProductionTest() override { group.reset(); }
    std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (const ProductionItem& item : t.owner->ParticipantEntity()->Get<ProducerQueue>().QueuedItems())
            names.push_back(item.Name());
        return names;
    }
    // Counts owned entities up to the given total, with 30 ticks as the limit. A failed ASSERT
    // leaves only this helper, not the calling test, which goes on with its next line.
    void TickUntilOwned(const std::string& name, int count) {
        for (int i = 0; i < 30 && Owned(name) < count; ++i) t.Tick();
        ASSERT_EQ(Owned(name), count) << name;
    }
    ScriptValue Recorder() { return Lua("return function(list) calls = calls + 1; got = #list end"); }

    std::unique_ptr<ParticipantProductionGroup> group;
};

TEST_F(ParticipantProductionTest, TwoTypesOfOneQueueTypeWaitOnOneEntryAndCallBackOnce) {
    ASSERT_TRUE(group->BuildTypes({"tank", "jeep"}, Recorder()));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"tank", "jeep"}));
    // Pending batches are kept by queue type, not by entity type. While "vehicle" waits, another
    // batch for that queue type is refused.
    EXPECT_TRUE(group->IsPending("vehicle"));
    EXPECT_TRUE(group->IsBuilding("tank"));
    EXPECT_FALSE(group->BuildTypes({"tank"}, Recorder())) << "the queue type waits on a batch";
    TickUntilOwned("tank", 1);
    EXPECT_EQ(Global("calls"), 0);
    TickUntilOwned("jeep", 1);
    EXPECT_EQ(Global("calls"), 1);
    // Both entities belong to one entry, so there is one call with a list of two.
    EXPECT_EQ(Global("got"), 2);
    EXPECT_FALSE(group->IsPending("vehicle"));
    EXPECT_FALSE(group->IsBuilding("tank"));
}

TEST_F(ParticipantProductionTest, AMissingOrBusyQueueTypeRefusesAndOrdersNothing) {
    // The tank alone could be built, but no queue serves the boat. The batch is refused as a whole
    // and the tank is not ordered either.
    EXPECT_FALSE(group->BuildTypes({"tank", "boat"}, Recorder()));
    // The answer means that the type cannot be ordered now. A missing queue gives true just as a
    // busy one does.
    EXPECT_TRUE(group->IsBuilding("boat")) << "no naval queue";
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(group->IsPending("vehicle"));
    ASSERT_TRUE(group->BuildTypes({"tank"}, ScriptValue()));
    EXPECT_FALSE(group->IsPending("vehicle")) << "no callback, no batch";
    // Nothing is pending, yet the shared queue still holds the tank, so the jeep counts as busy
    // too.
    EXPECT_TRUE(group->IsBuilding("jeep"));
    EXPECT_FALSE(group->BuildTypes({"jeep"}, ScriptValue())) << "the queue holds the tank";
    EXPECT_EQ(Queued(), (std::vector<std::string>{"tank"}));
    for (const char* type : {"unknown", "rock"}) {
        // The unknown name stands second, so the throw must come before the jeep is queued or an
        // entry is made. The unchanged queue and the missing entry below confirm it.
        EXPECT_THROW(group->BuildTypes({"jeep", type}, Recorder()), ScriptError) << type;
        EXPECT_THROW((void)group->IsBuilding(type), ScriptError) << type;
    }
    EXPECT_EQ(Queued(), (std::vector<std::string>{"tank"}));
    EXPECT_FALSE(group->IsPending("vehicle"));
}

TEST_F(ParticipantProductionTest, AFailingCallbackLeavesNoPendingEntryAndIsNotCalledAgain) {
    ASSERT_TRUE(group->BuildTypes({"tank"}, Lua("return function() calls = calls + 1; error('boom') end")));
    TickUntilOwned("tank", 1);
    EXPECT_TRUE(context->FatalErrorOccurred());
    // The pending entry is gone even though the callback raised an error, so the queue type is
    // free for the next batch.
    EXPECT_FALSE(group->IsPending("vehicle"));
    context->SetFatalErrorOccurred(false);
    // This batch has no callback. If the failed one were still registered, the second tank would
    // raise calls to 2.
    ASSERT_TRUE(group->BuildTypes({"tank"}, ScriptValue()));
    TickUntilOwned("tank", 2);
    EXPECT_EQ(Global("calls"), 1);
}

TEST_F(ParticipantProductionTest, EntitiesOfThePendingQueueTypeFromOtherOrdersCount) {
    ASSERT_TRUE(group->BuildTypes({"jeep"}, Recorder()));
    // The tank takes 3 frames and the jeep 5, so the tank from the factory's own queue is out
    // first. The batch counts finished entities by queue type and not by name, so this tank
    // completes it and the callback gets a list of 1.
    t.Order("tank"); // the factory's own queue, quicker
    TickUntilOwned("tank", 1);
    EXPECT_EQ(Global("calls"), 1);
    EXPECT_EQ(Global("got"), 1);
    // The jeep the batch had ordered still arrives, but the entry is already used up and there is
    // no second call.
    TickUntilOwned("jeep", 1);
    EXPECT_EQ(Global("calls"), 1);
}

TEST_F(ParticipantProductionTest, AnAnnouncedEntityOfATypeNoQueueBuildsIsIgnored) {
    ASSERT_TRUE(group->BuildTypes({"tank"}, Recorder()));
    SimEntity& own = *t.owner->ParticipantEntity();
    SimEntity& rock = *t.Make("rock", t.owner);
    // The hook is called directly, as no queue could produce the rock. Although "vehicle" is named
    // as the production type, the entity itself has no queue type, so the batch neither counts it
    // nor fails on it.
    EXPECT_NO_THROW(own.Get<ScriptEventHooks>().NotifyAnyProduced(own, *t.factory, rock, "vehicle"));
    EXPECT_TRUE(group->IsPending("vehicle"));
    EXPECT_EQ(Global("calls"), 0);
}

} // namespace ProductionGroupsTests
} // namespace Veltor::Common
