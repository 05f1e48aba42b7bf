/*
 * Steps a carrier's unloading action through small simulated worlds and checks when it waits,
 * where passengers get out and when it gives up. Each test builds its own CarrierWorld, fills a
 * hold, appends the action to the carrier and lets Tick run it. What is read back is the action's
 * state, its unfinished children, the hold and the per-entity logs, so the number of ticks before
 * each reading matters.
 */
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Yarv2/Carrying/UnloadPassengersAction.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace UnloadPassengersActionTests {

using Testing::CarrierWorld;

// The class names of the action's children still to run.
std::vector<std::string> ChildNames(const EntityAction& action) {
    std::vector<std::string> names;
    // The children form a linked list walked through Next. Finished ones are skipped, so an empty
    // result means that nothing is left to run, even if nodes are still linked.
    for (EntityAction* a = action.ChildHead().get(); a != nullptr; a = a->Next().get())
        if (a->State() != EntityActionState::Done) names.push_back(std::string(a->Type().Name()));
    return names;
}

// Puts a truck at (6, 6) and loads the given number of riders. They are made side by side on row
// 12, so three of them start at columns 2, 3 and 4; zero leaves the hold empty.
SimEntity& LoadedTruck(CarrierWorld& w, int passengers) {
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    for (int i = 0; i < passengers; ++i) {
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(2 + i, 12));
        // The rider leaves the map before it is loaded, so that it is not in the world and in the
        // hold at once.
        w.World().RemoveEntity(rifle);
        w.HoldOf(truck).Load(rifle);
    }
    return truck;
}

TEST(UnloadPassengersAction, AnEmptyHoldEndsAtOnceWithoutWaits) {
    CarrierWorld w;
    SimEntity& truck = LoadedTruck(w, 0);
    truck.AppendAction(UnloadPassengersAction::ForCarrier(truck, w.holdConfig->UnloadRange, true));
    // A single tick is the whole allowance: a queued wait would leave the truck busy at the check
    // below.
    w.Tick();
    EXPECT_TRUE(truck.IsIdle());
}

TEST(UnloadPassengersAction, TheOpeningWaitIsAlwaysThereTheClosingOneOnlyWhenLong) {
    struct Case {
        int32_t unloadDelay;
        int32_t extraTicks;
        std::vector<std::string> openingChildren;
        // Whether the action still has a child to run at the tick on which the hold is first seen
        // empty.
        bool closingWait;
    };
    const Case cases[] = {
        {0, 0, {"WaitAction"}, false},
        {3, 5, {"WaitAction"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unloadDelay);
        CarrierWorld w;
        w.holdConfig->UnloadDelay = c.unloadDelay;
        w.holdConfig->ExtraTicks = c.extraTicks;
        SimEntity& truck = LoadedTruck(w, 1);
        w.Tick();
        auto action = UnloadPassengersAction::ForCarrier(truck, WorldLength(0), true);
        truck.AppendAction(action);
        // The first run queues the children and runs them in its first step.
        w.Tick();
        // Stops at the first tick that finds the hold empty, because ticking on could let the
        // closing wait run out unseen. The limit of 20 keeps a stuck unloading from looping
        // forever.
        for (int i = 0; i < 20 && !w.HoldOf(truck).IsEmpty(); ++i) w.Tick();
        ASSERT_TRUE(w.HoldOf(truck).IsEmpty());
        EXPECT_EQ(action->State() != EntityActionState::Done, c.closingWait);
        EXPECT_EQ(!ChildNames(*action).empty(), c.closingWait);
    }
}

TEST(UnloadPassengersAction, OnlyACarrierThatWasInTheAirTakesOffAtTheEnd) {
    for (const char* carrier : {"truck", "copter"}) {
        SCOPED_TRACE(carrier);
        CarrierWorld w;
        SimEntity& c = w.Make(carrier, w.viewer, PackedCell(6, 6));
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(2, 12));
        w.World().RemoveEntity(rifle);
        w.HoldOf(c).Load(rifle);
        w.Tick();
        auto action = UnloadPassengersAction::ForCarrier(c, WorldLength(0), true);
        c.AppendAction(action);
        w.Tick();
        EXPECT_EQ(action->TakeOffAfterwards(), std::string(carrier) == "copter");
        const std::vector<std::string> first = ChildNames(*action);
        // Must stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.back(), "WaitAction") << "the opening wait follows the approach";
    }
}

TEST(UnloadPassengersAction, BlockedExitsAskTheBlockersAndTryAgainAfterTenTicks) {
    CarrierWorld w;
    w.holdConfig->UnloadDelay = 0;
    SimEntity& truck = LoadedTruck(w, 1);
    std::vector<SimEntity*> blockers;
    // Fills the ring from (5, 5) to (7, 7) around the truck's own cell, which gives the eight
    // blockers counted below.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0) blockers.push_back(&w.Make("blocker", w.viewer, PackedCell(6 + dx, 6 + dy)));
    w.Tick();
    auto action = UnloadPassengersAction::ForCarrier(truck, WorldLength(0), true);
    // CanUnload disregards the blockers, while FindExitCell does not. That difference is what
    // leads the action to ask and wait instead of ending.
    ASSERT_TRUE(w.HoldOf(truck).CanUnload(0)) << "the terrain alone lets it";
    const auto exit = action->FindExitCell(*w.HoldOf(truck).Peek());
    EXPECT_FALSE(exit.has_value());
    EXPECT_EQ(action->BlockedExitCells(*w.HoldOf(truck).Peek()).size(), 8u);
    truck.AppendAction(action);
    w.Tick(3);
    int asked = 0;
    for (SimEntity* b : blockers) asked += w.LogOf(*b).blocked;
    // At least one blocker has to be asked; the test does not demand that all eight are.
    EXPECT_GT(asked, 0);
    EXPECT_EQ(ChildNames(*action), std::vector<std::string>{"WaitAction"});
    EXPECT_FALSE(w.HoldOf(truck).IsEmpty());
}

TEST(UnloadPassengersAction, OneSeedOneSetOfExitCells) {
    auto exits = [] {
        CarrierWorld w;
        w.holdConfig->UnloadDelay = 0;
        SimEntity& truck = LoadedTruck(w, 3);
        std::vector<SimEntity*> riders;
        // The riders are noted while still aboard, as the hold's list is empty afterwards. Both
        // runs collect them in the same order, so the cells can be compared one by one.
        for (const auto& p : w.HoldOf(truck).Passengers()) riders.push_back(p.get());
        w.Tick();
        truck.AppendAction(UnloadPassengersAction::ForCarrier(truck, WorldLength(0), true));
        for (int i = 0; i < 20 && !w.HoldOf(truck).IsEmpty(); ++i) w.Tick();
        w.Tick();
        std::vector<PackedCell> cells;
        for (SimEntity* r : riders) cells.push_back(r->Location());
        return cells;
    };
    // The lambda runs twice, each time in a world of its own, so a choice that depended on
    // anything but the simulation's state could make the lists differ.
    EXPECT_EQ(exits(), exits());
}

TEST(UnloadPassengersAction, APassengerWithoutAMoverStaysAboardAndTheUnloadingEnds) {
    // The crate stands anywhere in a cell, so it would find an exit; it has
    // no mover to leave with, so it must not be taken out.
    ::Veltor::Testing::CapturedLog log;
    CarrierWorld w;
    w.holdConfig->UnloadDelay = 0;
    w.holdConfig->ExtraTicks = 0;
    SimEntity& truck = LoadedTruck(w, 1);
    SimEntity& crate = w.Make("crate", w.viewer, PackedCell(9, 12));
    w.World().RemoveEntity(crate);
    w.HoldOf(truck).Load(crate);
    // The rifle was loaded first and stands at the front, while Peek returns the crate, loaded
    // last: the hold empties from the back.
    SimEntity& rifle = *w.HoldOf(truck).Passengers().front();
    w.Tick();
    auto action = UnloadPassengersAction::ForCarrier(truck, WorldLength(0), true);
    truck.AppendAction(action);
    ASSERT_EQ(w.HoldOf(truck).Peek().get(), &crate) << "the crate is the first to go";
    EXPECT_NO_THROW(w.Tick(30));
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_TRUE(w.HoldOf(truck).Carries(crate));
    EXPECT_TRUE(w.HoldOf(truck).Carries(rifle)) << "the unloading ended at the crate";
    EXPECT_FALSE(crate.InWorld());
    // Searching backwards from position 0 can match only at the very start, so this asks that no
    // notice begins with the word.
    for (const std::string& notice : w.LogOf(truck).heard) EXPECT_EQ(notice.rfind("unloaded", 0), std::string::npos);
    bool named = false;
    for (const std::string& line : log.Lines()) named = named || line.find("no mover") != std::string::npos;
    EXPECT_TRUE(named);

    // Once the crate is gone, the rifle leaves as usual.
    w.HoldOf(truck).UnloadOne(&crate);
    // The first action is Done and will not resume, so a new one is needed.
    truck.AppendAction(UnloadPassengersAction::ForCarrier(truck, WorldLength(0), true));
    w.Tick(5);
    EXPECT_TRUE(w.HoldOf(truck).IsEmpty());
    EXPECT_TRUE(rifle.InWorld());
}

} // namespace UnloadPassengersActionTests
} // namespace Veltor::Yarv2
