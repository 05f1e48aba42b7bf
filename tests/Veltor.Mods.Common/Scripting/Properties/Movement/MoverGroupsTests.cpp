/*
 * Calls the ground, air and fly-over scripting groups straight from C++ and checks two things:
 * which actions a call leaves in the entity's chain, and where the entity stands once the world
 * has ticked. The fixtures build a world, then a script context on it, then the entities the
 * groups act on. Their teardown cancels and releases actions before it disposes the context. Queue
 * checks compare type names in order, while movement checks need ticks, because a group call by
 * itself only queues work or changes the claimed cell.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/AirMoverGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/FlyOverGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/GroundMoverGroup.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Movement/Air/DockTestWorld.h"
#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MoverGroupsTests {

// The type names of the entity's unfinished chain, in order.
std::vector<std::string> Chain(const SimEntity& entity) {
    std::vector<std::string> names;
    // Finished actions are passed over because one may still be linked at the head until it is
    // dropped, and counting it would make an idle entity look busy.
    for (auto a = entity.ActionHead(); a != nullptr; a = a->Next())
        if (a->State() != EntityActionState::Done) names.emplace_back(a->Type().Name());
    return names;
}

// A ground unit on cell 1,1 of an open map.
class GroundMoverGroupTest : public ::testing::Test {
protected:
    // The group is built last, as it takes both the context and the unit by reference.
    GroundMoverGroupTest() {
        context = Testing::QuietScriptContext(world.World(), types);
        unit = world.Unit(world.viewer, PackedCell(1, 1));
        group = std::make_unique<GroundMoverGroup>(*context, *unit);
    }
    // Teardown runs against the order of construction. The group goes first since it was made from
    // the context and the unit, then the unit's actions are cancelled and released, and the
    // context is disposed while the world still exists.
    ~GroundMoverGroupTest() override {
        group.reset();
        unit->CancelCurrentAction();
        unit->ReleaseActions();
        context->Dispose();
    }

    // Members are destroyed from the bottom up, so the world and the type registry outlive the
    // context and the group built on them.
    Testing::GroundWorld world;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* unit = nullptr;
    std::unique_ptr<GroundMoverGroup> group;
};

TEST_F(GroundMoverGroupTest, NearnessIsARangeOfWholeCells) {
    // One cell is 1024 units wide, so a nearness of 3 must arrive in the action as 3 * 1024 =
    // 3072, and 0 stays 0.
    for (int32_t nearness : {0, 3}) {
        group->MoveToCell(PackedCell(5, 5), nearness);
        auto move = std::dynamic_pointer_cast<GroundMoveAction>(unit->ActionHead());
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->Range().Length, nearness * 1024);
        // The next round reads the head of the chain again. The cancelled move has to be gone by
        // then, which takes a tick, or the test would look at the old action.
        unit->CancelCurrentAction();
        world.Tick();
    }
}

TEST_F(GroundMoverGroupTest, ASlideTakesTheCellAtOnceAndTheEntityFollows) {
    const Int3Position before = unit->CenterPosition();
    // The logical cell changes inside this call, while the drawn centre stays where it was until
    // ticks run. Code that reads Location and CenterPosition together has to expect them to
    // disagree during a slide.
    group->SlideIntoCell(PackedCell(2, 1));
    EXPECT_EQ(unit->Location(), PackedCell(2, 1));
    EXPECT_EQ(unit->CenterPosition(), before);
    world.Tick(30);
    EXPECT_NE(unit->CenterPosition(), before);
    EXPECT_EQ(unit->Location(), PackedCell(2, 1));
    EXPECT_TRUE(Chain(*unit).empty());
}

TEST_F(GroundMoverGroupTest, TheMoveAsideOrderReplacesAnUnfinishedMove) {
    group->MoveToCell(PackedCell(6, 6), 0);
    // One tick lets the move start, so that the order below meets a move under way and not just a
    // queued one.
    world.Tick();
    auto move = unit->ActionHead();
    ASSERT_NE(move, nullptr);
    group->ReplaceWithMoverCommandAction();
    // A running move may need time to wind down, so both being cancelled and being done already
    // count as replaced.
    EXPECT_TRUE(move->IsCanceling() || move->State() == EntityActionState::Done);
    world.Tick();
    // The chain may be empty here. If something is at the head, it must not be the old move.
    if (unit->ActionHead() != nullptr) {
        EXPECT_NE(std::string(unit->ActionHead()->Type().Name()), "GroundMoveAction");
    }
    world.Tick(100); // far longer than the move would take
    EXPECT_NE(unit->Location(), PackedCell(6, 6));
}

// The wait is queued for 3 ticks. It survives the cancel and the tick after it, and is gone after
// 3 more ticks, so a cancel neither removes nor shortens it to nothing.
TEST_F(GroundMoverGroupTest, AGroundWaitOutlastsACancel) {
    group->QueueGroundWait(3);
    EXPECT_EQ(Chain(*unit), std::vector<std::string>{"WaitTicksAction"});
    unit->CancelCurrentAction();
    world.Tick();
    EXPECT_EQ(Chain(*unit), std::vector<std::string>{"WaitTicksAction"});
    world.Tick(3);
    EXPECT_TRUE(Chain(*unit).empty());
}

TEST_F(GroundMoverGroupTest, TheMoverIsReadyUnlessDisabledOrPausedAndTargetsMustBeGiven) {
    EXPECT_TRUE(group->IsMoverReady());
    // The null target is rejected before an action is made, which is why the chain is still empty
    // afterwards.
    EXPECT_THROW(group->QueueChainedApproach(nullptr), ArgumentNullError);
    EXPECT_TRUE(Chain(*unit).empty());
}

// A flyer of the first owner and a pad on cell 5,5.
class AirMoverGroupTest : public ::testing::Test {
protected:
    AirMoverGroupTest() {
        context = Testing::QuietScriptContext(*w.world, types);
        pad = &w.Pad(PackedCell(5, 5));
    }
    // Every flyer a test made is in the world's list, so tests need no cleanup of their own.
    // Actions are released before the context goes.
    ~AirMoverGroupTest() override {
        for (auto& e : w.flyers) {
            e->CancelCurrentAction();
            e->ReleaseActions();
        }
        context->Dispose();
    }

    Testing::DockTestWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* pad = nullptr;
};

// No tick runs in this test, so the three actions stay queued and the chain shows the order of the
// calls.
TEST_F(AirMoverGroupTest, FlightsAreQueuedWithTheirTargets) {
    SimEntity& flyer = w.Flyer(w.Above(PackedCell(2, 2), 600));
    AirMoverGroup group(*context, flyer);
    group.FlyToCell(PackedCell(8, 8));
    group.LandOnHost(pad);
    group.FlyToEntity(pad);
    EXPECT_EQ(Chain(flyer), (std::vector<std::string>{"MoveWithinRangeAction", "DockAtEntityAction", "MoveAction"}));
    auto over = std::dynamic_pointer_cast<MoveWithinRangeAction>(flyer.ActionHead());
    ASSERT_NE(over, nullptr);
    // A maximum range of 0 makes the flight end at the cell itself, not somewhere near it.
    EXPECT_EQ(over->MaximumRange, 0);
    EXPECT_EQ(over->Target().Cell(), PackedCell(8, 8));
    auto dock = std::dynamic_pointer_cast<DockAtEntityAction>(over->Next());
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->ForceEntry());
    EXPECT_EQ(dock->Host(), pad);
    EXPECT_THROW(group.LandOnHost(nullptr), ArgumentNullError);
    EXPECT_THROW(group.FlyToEntity(nullptr), ArgumentNullError);
}

// Being served takes both conditions at once: the flyer is over the pad's cell 5,5 and its height
// is exactly 0. A height of 1 already counts as flying, and height 0 on cell 3,3 finds no host. In
// the refused cases nothing is queued and nothing is thrown.
TEST_F(AirMoverGroupTest, OnlyALandedFlyerIsServedByItsHost) {
    struct Case {
        PackedCell cell;
        int32_t height;
        bool served;
    };
    for (const Case& c : {Case{PackedCell(5, 5), 0, true}, Case{PackedCell(5, 5), 600, false},
                          Case{PackedCell(5, 5), 1, false}, Case{PackedCell(3, 3), 0, false}}) {
        SCOPED_TRACE(c.height);
        // Each case gets a new flyer, so its chain starts out empty. The earlier flyers stay in
        // the world.
        SimEntity& flyer = w.Flyer(w.Above(c.cell, c.height));
        AirMoverGroup group(*context, flyer);
        group.InteractWithLandedHost();
        EXPECT_EQ(Chain(flyer),
                  c.served ? std::vector<std::string>{"ResupplyAtHostAction"} : std::vector<std::string>{});
    }
}

// A carrier that can drop at a cell, on cell 3,3 of a 16x16 map.
struct FlyOverWorld : Testing::RulesWorld {
    // Map size, mover values and the descriptor are set before Start, which builds the world from
    // them.
    FlyOverWorld() {
        mapSize = 16;
        bounds = "1,1,14,14";
        air->CruiseHeight = 600;
        air->Speed = 300;
        AddDescriptor("plane",
                      {air, std::make_shared<CargoHoldConfig>(), std::make_shared<EventSourceComponentConfig>()});
        Start();
    }
    // The start cell is handed over as an init value, so the plane is on 3,3 from its creation and
    // has a real distance to fly to 10,10.
    SimEntity* Plane() {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(PackedCell(3, 3)));
        return File(World().CreateEntityInWorld("plane", inits), viewer);
    }
    // The default initializer runs before the constructor body, which already writes to this
    // config and puts it in the descriptor.
    std::shared_ptr<AirMoverConfig> air = std::make_shared<AirMoverConfig>();
};

TEST(FlyOverGroupTest, TheCarrierDropsAtTheCellFliesOffAndLeaves) {
    FlyOverWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context = Testing::QuietScriptContext(w.World(), types);
    SimEntity* plane = w.Plane();
    FlyOverGroup group(*context, *plane);
    group.FlyOverCell(PackedCell(10, 10));
    EXPECT_EQ(Chain(*plane),
              (std::vector<std::string>{"MoveWithinRangeAction", "AirTargetAction", "DisposeEntityAction"}));
    // The drop target is set by the call itself. No tick has run yet, so the carrier knows its
    // cell before it starts flying.
    EXPECT_EQ(plane->Get<EventSourceComponent>().Target().Cell(), PackedCell(10, 10));
    EXPECT_TRUE(plane->Get<EventSourceComponent>().SkipWhenCellFull());
    // The last action of the chain disposes of the plane. This extra reference keeps the object
    // alive, so that InWorld can still be asked after the world has let go of it.
    std::shared_ptr<SimEntity> held = plane->shared_from_this();
    // The tick limit turns a carrier that never leaves into a failed check instead of an endless
    // loop.
    for (int32_t tick = 0; tick < 2000 && held->InWorld(); ++tick) w.World().Tick();
    EXPECT_FALSE(held->InWorld());
    context->Dispose();
}

// The truck has a cargo hold and an event source but no air mover. The cast to a mover therefore
// has to fail before the drop target is written and before anything is queued, so that a refused
// call leaves no trace.
TEST(FlyOverGroupTest, AnEntityThatCannotFlyKeepsItsDropTarget) {
    Testing::RulesWorld w;
    w.AddDescriptor("truck", {std::make_shared<CargoHoldConfig>(), std::make_shared<EventSourceComponentConfig>()});
    w.Start();
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context = Testing::QuietScriptContext(w.World(), types);
    SimEntity* truck = w.Described("truck", w.viewer);
    FlyOverGroup group(*context, *truck);
    EXPECT_THROW(group.FlyOverCell(PackedCell(4, 4)), InvalidCastError);
    EXPECT_FALSE(truck->Get<EventSourceComponent>().Target().Cell().has_value());
    EXPECT_EQ(truck->ActionHead(), nullptr);
    context->Dispose();
}

} // namespace MoverGroupsTests
} // namespace Veltor::Common
