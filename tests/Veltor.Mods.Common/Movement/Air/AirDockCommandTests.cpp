/*
 * Sends dock, stop and return commands to an AirMover and checks which action the flyer is left
 * with. The table tests build a fresh DockTestWorld for each row, set up the flyer, pad, rounds
 * and reservations, pass one command record to ResolveCommand and then inspect the current action.
 * That setup has to come first, because resolving a command acts on the state found at that
 * moment. The last two tests cover idle behaviour and issuing, which come before any command is
 * resolved.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"

#include "DockTestWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace AirDockCommandTests {

using Testing::DockTestWorld;
using Testing::MoverOf;

// Null means either that no action is current or that the current one is of another type, since
// dynamic_cast passes a null pointer through. The returned pointer does not own the action.
DockAtEntityAction* CurrentDock(const SimEntity& e) {
    return dynamic_cast<DockAtEntityAction*>(e.CurrentAction().get());
}

TEST(AirMoverDockCommands, DockOrdersNeedAServiceableFreeEntityHost) {
    // The first five flags describe the setup and the last two the expected result. The forced
    // flag counts only in rows that dock, because the loop moves on before comparing it otherwise.
    struct Case {
        const char* what;
        std::string_view command;
        bool onlyWhenNeeded, needsRounds, reserved, enemy, terrain;
        bool docks, forced;
    };
    for (const Case& c : {
             Case{"plain", AirMover::DockCommand, false, false, false, false, false, true, true},
             Case{"third", AirMover::HostEntryCommand, false, false, false, false, false, true, true},
             Case{"plain, only when needed, full", AirMover::DockCommand, true, false, false, false, false, false,
                  false},
             Case{"plain, only when needed, empty", AirMover::DockCommand, true, true, false, false, false, true,
                  false},
             Case{"forced, full", AirMover::ForcedDockCommand, true, false, false, false, false, true, true},
             Case{"reserved by another", AirMover::ForcedDockCommand, false, true, true, false, false, false, false},
             Case{"hostile host", AirMover::ForcedDockCommand, false, true, false, true, false, false, false},
             Case{"not an entity", AirMover::DockCommand, false, true, false, false, true, false, false},
         }) {
        SCOPED_TRACE(c.what);
        DockTestWorld w;
        w.config.ServiceOnlyWhenNeeded = c.onlyWhenNeeded;
        SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
        // With no rounds left the flyer needs service. The two "only when needed" rows differ in
        // this alone: full, the plain order is dropped; empty, it docks.
        if (c.needsRounds) DockTestWorld::Supplies(e).Rounds = 0;
        SimEntity& pad = w.Pad(PackedCell(6, 6), c.enemy ? 1 : 0);
        // A second flyer holds the pad before the order arrives, so even a forced dock by an empty
        // flyer must be turned down.
        if (c.reserved) MoverOf(w.Flyer(w.Above(PackedCell(9, 9), 600))).MakeReservation(pad);
        // The terrain row aims at the very spot where the pad stands, but as a position. No host
        // is looked up from a position, so nothing docks.
        const CommandTarget target =
            c.terrain ? CommandTarget::Position(pad.CenterPosition()) : CommandTarget::Entity(pad.shared_from_this());
        MoverOf(e).ResolveCommand(e, w.Order(c.command, e, target));
        DockAtEntityAction* dock = CurrentDock(e);
        ASSERT_EQ(dock != nullptr, c.docks);
        if (dock == nullptr) continue;
        EXPECT_EQ(dock->Host(), &pad);
        // A plain dock order is forced too while ServiceOnlyWhenNeeded is off. With it on, only
        // ForcedDockCommand sets the flag, and a plain order from an empty flyer docks with it
        // false.
        EXPECT_EQ(dock->ForceEntry(), c.forced);
    }
}

TEST(AirMoverDockCommands, StopSparesErrandsAtAHostAndCancelsADockInTheAir) {
    struct Case {
        const char* what;
        bool resupplying, onPad;
        bool stops;
    };
    for (const Case& c : {Case{"resupplying", true, true, false}, Case{"docking on the pad", false, true, false},
                          Case{"docking in the air", false, false, true}}) {
        SCOPED_TRACE(c.what);
        DockTestWorld w;
        SimEntity& pad = w.Pad(PackedCell(6, 6));
        SimEntity& e = w.Flyer(w.Above(PackedCell(6, 6), c.onPad ? 0 : 600));
        DockTestWorld::Supplies(e).Rounds = 0;
        // Reserved before the stop, so that the last check can tell whether the stop gave the pad
        // up or kept it.
        MoverOf(e).MakeReservation(pad);
        // Held here as well as by the entity, so its state can still be read if the stop removes
        // it from the flyer.
        std::shared_ptr<EntityAction> errand;
        if (c.resupplying)
            errand = std::make_shared<ResupplyAtHostAction>(e, pad, 0, false);
        else
            errand = std::make_shared<DockAtEntityAction>(e, &pad, false);
        e.QueueAction(false, errand);
        MoverOf(e).ResolveCommand(e, w.Order(AirMover::StopCommand, e, CommandTarget::None));
        // A stopped action may still be winding down or may have ended at once, and either counts
        // as stopped.
        EXPECT_EQ(errand->IsCanceling() || errand->State() == EntityActionState::Done, c.stops);
        EXPECT_EQ(MoverOf(e).HasReservation(), !c.stops);
    }
}

TEST(AirMoverDockCommands, ReturnGoesToAnyHostUnlessReturningOnAHostOrWithoutHosts) {
    struct Case {
        const char* what;
        bool noHosts, docking, onPad;
        bool returns;
    };
    for (const Case& c :
         {Case{"in the air", false, false, false, true}, Case{"no hosts", true, false, false, false},
          Case{"returning already", false, true, false, false}, Case{"on a host", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        DockTestWorld w;
        SimEntity& pad = w.Pad(PackedCell(6, 6));
        SimEntity& e = w.Flyer(w.Above(PackedCell(6, 6), c.onPad ? 0 : 600));
        AirMover& m = MoverOf(e);
        // The pad still stands in the world; only the flyer's own list of acceptable hosts is
        // emptied.
        if (c.noHosts) DockTestWorld::Supplies(e).Hosts.clear();
        std::shared_ptr<EntityAction> earlier;
        if (c.docking) {
            earlier = std::make_shared<DockAtEntityAction>(e, &pad, false);
            e.QueueAction(false, earlier);
        }
        const CommandRecord order = w.Order(AirMover::ReturnCommand, e, CommandTarget::None);
        // Offering, issuing and voicing a return depend only on there being a host. A flyer
        // already returning or standing on a pad can still be given the order, and it is
        // ResolveCommand that then leaves things as they are.
        EXPECT_EQ(m.CanIssueReturnCommand(), !c.noHosts);
        EXPECT_EQ(m.IssueReturnCommand(e, false).has_value(), !c.noHosts);
        EXPECT_EQ(m.CommandVoice(e, order).has_value(), !c.noHosts);
        m.ResolveCommand(e, order);
        DockAtEntityAction* dock = CurrentDock(e);
        if (!c.returns) {
            // The earlier dock may stay current, but a different one would mean that the order had
            // replaced it.
            EXPECT_TRUE(dock == nullptr || dock == earlier.get());
            continue;
        }
        ASSERT_NE(dock, nullptr);
        // A return names no pad, so the new dock starts without a host, unlike a dock order, which
        // carries its target.
        EXPECT_EQ(dock->Host(), nullptr);
        EXPECT_TRUE(dock->ForceEntry());
    }
}

TEST(AirMoverDockCommands, IdleBehaviourTwoReturnsToAHostUnlessStandingOnOne) {
    for (bool onPad : {false, true}) {
        SCOPED_TRACE(onPad);
        DockTestWorld w;
        w.config.IdleBehaviour = 2;
        // The pad is there in both passes and nobody reserves it, so the height of the flyer is
        // the only difference.
        w.Pad(PackedCell(6, 6));
        SimEntity& e = w.Flyer(w.Above(PackedCell(6, 6), onPad ? 0 : 600));
        MoverOf(e).TickIdle(e);
        // On the pad it acts as by default: standing on a pad it holds no
        // reservation for, it climbs away.
        if (onPad) {
            EXPECT_TRUE(IsOfType<ClimbToCruiseAction>(e.CurrentAction().get()));
        } else {
            EXPECT_NE(CurrentDock(e), nullptr);
        }
    }
}

TEST(AirMoverDockCommands, IssuesDockOrdersButNotTheThirdOne) {
    DockTestWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
    SimEntity& pad = w.Pad(PackedCell(6, 6));
    const CommandTarget target = CommandTarget::Entity(pad.shared_from_this());
    // Issuing works on a const mover: it only builds the record, and nothing happens to the flyer
    // until that record is resolved.
    const AirMover& m = MoverOf(e);
    EXPECT_TRUE(m.IssueCommand(e, AirMover::DockCommand, target, false).has_value());
    EXPECT_TRUE(m.IssueCommand(e, AirMover::ForcedDockCommand, target, false).has_value());
    // The mover does resolve this command, as the "third" row of the first test shows, but never
    // issues it for such a target, so the record has to be made elsewhere.
    EXPECT_FALSE(m.IssueCommand(e, AirMover::HostEntryCommand, target, false).has_value());
    EXPECT_EQ(m.CommandVoice(e, w.Order(AirMover::DockCommand, e, target)), w.config.Voice);
}

} // namespace AirDockCommandTests
} // namespace Veltor::Common
