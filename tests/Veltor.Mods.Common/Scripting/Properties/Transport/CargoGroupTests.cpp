/*
 * Drives a script's cargo group over one transport and checks loading, listing and unloading, both
 * through the group and through the holds themselves. Loading and unloading take effect within the
 * call, so those tests never tick the world. A queued unload is different: it only adds an action
 * to the transport's chain, and the test reads its settings from there.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CargoGroup.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include "Veltor.Mods.Common/Transport/Cargo/CargoWorld.h"
#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace CargoGroupTests {

// A transport of the viewer on cell 3,3 with room for four, and its group.
class CargoGroupTest : public ::testing::Test {
protected:
    CargoGroupTest() {
        context = Testing::QuietScriptContext(w.World(), types);
        transport = &w.Make("transport", w.viewer, PackedCell(3, 3));
        group = std::make_unique<CargoGroup>(*context, *transport);
    }
    // The group was built over the context, so it goes first. Left to member destruction, it would
    // outlive the Dispose call in this body.
    ~CargoGroupTest() override {
        group.reset();
        context->Dispose();
    }

    Testing::CargoWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    // Not owned here; it points at an entity made by w, which is declared first and so destroyed
    // last.
    SimEntity* transport = nullptr;
    std::unique_ptr<CargoGroup> group;
};

TEST_F(CargoGroupTest, IdleEntitiesAreLoadedAtOnceAndListedInHoldOrder) {
    EXPECT_EQ(group->PassengerCount(), 0);
    EXPECT_FALSE(group->HasPassengers());
    EXPECT_TRUE(group->Passengers().empty());
    SimEntity& first = w.Make("infantry", w.viewer, PackedCell(3, 4));
    SimEntity& second = w.Make("infantry", w.viewer, PackedCell(4, 3));
    group->LoadPassenger(&first);
    group->LoadPassenger(&second);
    EXPECT_EQ(group->PassengerCount(), 2);
    EXPECT_TRUE(group->HasPassengers());
    // Compares pointers and order: the passenger loaded first is listed first.
    EXPECT_EQ(group->Passengers(), (std::vector<SimEntity*>{&first, &second}));
    EXPECT_FALSE(first.InWorld());
    EXPECT_FALSE(second.InWorld());
}

TEST_F(CargoGroupTest, ABusyEntityTheCarrierItselfOrOneAboardIsRefused) {
    SimEntity& busy = w.Make("infantry", w.viewer, PackedCell(3, 4));
    // The queued wait is what makes this entity busy; the idle ones in the previous test are
    // loaded from the same cell without complaint.
    busy.QueueAction(true, std::make_shared<WaitTicksAction>(5, true));
    EXPECT_THROW(group->LoadPassenger(&busy), ScriptError);
    EXPECT_THROW(group->LoadPassenger(transport), ScriptError);
    SimEntity& aboard = w.Make("infantry", w.viewer, PackedCell(4, 4));
    SimEntity& jeep = w.Make("jeep", w.viewer, PackedCell(5, 5));
    // Puts the passenger into another carrier's hold, through a temporary group for the jeep.
    CargoGroup(*context, jeep).LoadPassenger(&aboard);
    EXPECT_THROW(group->LoadPassenger(&aboard), ScriptError);
    EXPECT_THROW(group->LoadPassenger(nullptr), ArgumentNullError);
    // The refusals must change nothing: the hold stays empty, the busy entity stays on the map and
    // the passenger stays in the jeep.
    EXPECT_EQ(group->PassengerCount(), 0);
    EXPECT_TRUE(busy.InWorld());
    EXPECT_TRUE(Testing::CargoWorld::HoldOf(jeep).Carries(aboard));
}

TEST_F(CargoGroupTest, UnloadingTakesTheGivenPassengerOrTheHoldsChoice) {
    SimEntity& first = w.Make("infantry", w.viewer, PackedCell(3, 4));
    SimEntity& second = w.Make("infantry", w.viewer, PackedCell(4, 3));
    group->LoadPassenger(&first);
    group->LoadPassenger(&second);
    // Read before unloading, since the hold's next choice changes once this passenger has left.
    SimEntity* chosen = Testing::CargoWorld::HoldOf(*transport).NextToUnload().get();
    EXPECT_EQ(group->UnloadPassenger(nullptr), chosen);
    // Works whichever of the two the hold chose, so the test does not fix the unloading order.
    SimEntity& other = chosen == &first ? second : first;
    SimEntity& stranger = w.Make("infantry", w.viewer, PackedCell(5, 5));
    // One passenger is still aboard here, so the error is about the stranger and not about an
    // empty hold.
    EXPECT_THROW(group->UnloadPassenger(&stranger), ArgumentError);
    EXPECT_EQ(group->UnloadPassenger(&other), &other);
    EXPECT_EQ(group->PassengerCount(), 0);
}

TEST_F(CargoGroupTest, AnUnloadIsQueuedWithItsRangeInCellsAndItsPlace) {
    // Without a cell the unload happens where the transport stands. The range is given in cells
    // and stored in world units: 5 x 1024 = 5120, and 2 x 1024 = 2048 for the next order.
    group->QueueUnload(std::nullopt, 5);
    group->QueueUnload(PackedCell(6, 6), 2);
    auto here = std::dynamic_pointer_cast<UnloadCargoAction>(transport->ActionHead());
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->Range().Length, 5120);
    EXPECT_TRUE(here->UnloadAtSelf());
    EXPECT_TRUE(here->UnloadAll());
    // The second order is queued behind the first and does not replace it, so it is reached
    // through Next.
    auto there = std::dynamic_pointer_cast<UnloadCargoAction>(here->Next());
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(there->Range().Length, 2048);
    EXPECT_FALSE(there->UnloadAtSelf());
    EXPECT_EQ(there->Target().Cell(), PackedCell(6, 6));
}

} // namespace CargoGroupTests
} // namespace Veltor::Common
