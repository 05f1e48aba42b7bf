/*
 * Runs the docking action of a flyer against small test worlds, from the choice of a host to the
 * climb away from it. The first tests ask the host checks directly. The later ones queue the
 * action on a flyer and tick it, then read its host, its reservation and the names of its child
 * actions. Pads, supplies and mover settings are put in place before the first tick, because that
 * tick already picks and reserves a host and queues the children.
 */
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Movement/Docking/DockHosts.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"

#include "../Air/DockTestWorld.h"
#include "../TargetLines.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace DockingTests {

using Testing::DockTestWorld;
using Testing::MoverOf;
using Names = std::vector<std::string>;

// Makes the dock the entity's current action and hands back a shared pointer, so a test can still
// inspect it after the entity has moved on. A null host leaves the choice to the action itself.
std::shared_ptr<DockAtEntityAction> Dock(SimEntity& e, SimEntity* host, bool forced = false) {
    auto action = std::make_shared<DockAtEntityAction>(e, host, forced);
    e.QueueAction(false, action);
    return action;
}

TEST(DockAtEntityAction, HostCandidatesAreLivingPadsOfTheOwnerWithRoomWhenAsked) {
    DockTestWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
    SimEntity& free = w.Pad(PackedCell(6, 6));
    SimEntity& enemy = w.Pad(PackedCell(3, 3), 1);
    SimEntity& depot = w.Pad(PackedCell(4, 4), 0, "depot");
    SimEntity& dead = w.Pad(PackedCell(3, 2));
    DockTestWorld::Hull(dead).Dead = true;
    SimEntity& held = w.Pad(PackedCell(2, 3));
    SimEntity& rival = w.Flyer(w.Above(PackedCell(9, 9), 600));
    // The hold has to belong to another flyer, since a pad held by the asking flyer counts as free
    // for it.
    MoverOf(rival).MakeReservation(held);

    const RefillHostSource* supplies = &DockTestWorld::Supplies(e);
    struct Case {
        SimEntity* candidate;
        bool free, any;
    };
    // Asking for room or not changes the answer for the held pad alone. Owner, kind and life rule
    // the others out either way.
    for (const Case& c : {Case{&free, true, true}, Case{&enemy, false, false}, Case{&depot, false, false},
                          Case{&dead, false, false}, Case{&held, false, true}}) {
        SCOPED_TRACE(c.candidate->ToString());
        EXPECT_EQ(DockAtEntityAction::IsHostCandidate(*c.candidate, e, nullptr, supplies, true), c.free);
        EXPECT_EQ(DockAtEntityAction::IsHostCandidate(*c.candidate, e, nullptr, supplies, false), c.any);
    }
    // The nearest candidate wins: the held pad is nearer but busy.
    DockAtEntityAction action(e, nullptr, false);
    // The free pad at (6, 6) is the farthest of the five from the flyer at (2, 2). It can win only
    // because the four nearer ones are turned down, so this checks the filter as well as the
    // distance.
    EXPECT_EQ(action.FindHost(e, true), &free);
    EXPECT_EQ(action.FindHost(e, false), &held);
}

TEST(DockAtEntityAction, AHostIsAcceptedWhenForcedListedOrWithRoomInAnEntry) {
    DockTestWorld w;
    DockHostsConfig docks;
    TypedObjectLoader::LoadFieldsFromTextNode(
        docks, TextNode(SharedText(),
                        IndentedTextParser::Parse(std::vector<std::string>{"Hosts: hangar"}, "test.yaml", true)));
    // Everything below rests on the list holding exactly this name, so a failed parse stops the
    // test here.
    ASSERT_EQ(docks.Hosts, std::set<std::string>{"hangar"});
    std::vector<std::unique_ptr<Object>> extra;
    extra.push_back(std::make_unique<DockHosts>(docks));
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600), std::move(extra));
    SimEntity& pad = w.Pad(PackedCell(6, 6));
    SimEntity& hangar = w.Pad(PackedCell(7, 7), 0, "hangar");
    SimEntity& enemyHangar = w.Pad(PackedCell(8, 8), 1, "hangar");
    SimEntity& depot = w.Pad(PackedCell(9, 9), 0, "depot");

    const DockAtEntityAction plain(e, nullptr, false), forced(e, nullptr, true);
    // Being listed is enough: the hangar is accepted while the flyer's supplies are full. The list
    // does not override ownership, as the enemy hangar shows, but the forced flag does override
    // the list for the depot.
    EXPECT_TRUE(plain.IsAcceptableHost(e, hangar));
    EXPECT_FALSE(plain.IsAcceptableHost(e, enemyHangar));
    EXPECT_FALSE(plain.IsAcceptableHost(e, depot));
    EXPECT_TRUE(forced.IsAcceptableHost(e, depot));
    // A refill host only while some entry is below its maximum.
    EXPECT_FALSE(plain.IsAcceptableHost(e, pad));
    // Three rounds of four leave one missing, which is what turns the refused pad into an accepted
    // one.
    DockTestWorld::Supplies(e).Rounds = 3;
    EXPECT_TRUE(plain.IsAcceptableHost(e, pad));

    EXPECT_TRUE(DockAtEntityAction::HasFreeSlot(DockEntry{0, 4}));
    // An entry is full only when its two numbers are equal, so 5 against 4 still reports a free
    // slot. A plain less-than comparison would fail here.
    EXPECT_TRUE(DockAtEntityAction::HasFreeSlot(DockEntry{5, 4}));
    EXPECT_FALSE(DockAtEntityAction::HasFreeSlot(DockEntry{4, 4}));
}

TEST(DockAtEntityAction, AFreeHostIsReservedLandedOnAndServed) {
    DockTestWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
    DockTestWorld::Supplies(e).Rounds = 1;
    SimEntity& pad = w.Pad(PackedCell(6, 2));
    auto dock = Dock(e, nullptr);
    // One tick is enough to choose the host, reserve it and queue both children, in the order they
    // will run.
    e.Tick();
    EXPECT_EQ(dock->Host(), &pad);
    EXPECT_EQ(MoverOf(e).ReservedHost(), &pad);
    EXPECT_EQ(DockTestWorld::Children(*dock), (Names{"MoveAction", "ResupplyAtHostAction"}));

    // Flown there, refilled one round a tick, then sent on its way.
    for (int i = 0; i < 200 && !e.IsIdle(); ++i) w.world->Tick();
    EXPECT_EQ(DockTestWorld::Supplies(e).Rounds, 4);
    // The number is what is still needed after the tick, with 1 for a refill. From one round, the
    // service goes to 2 and 3 with the need still open, then to 4, which closes it as 0.
    EXPECT_EQ(DockTestWorld::Crew(pad).Lines, (Names{"start 1", "tick 1", "tick 1", "tick 0"}));
    // The flyer ends with its hold given up and back at the 600 it started from, so the next flyer
    // can use the pad.
    EXPECT_FALSE(MoverOf(e).HasReservation());
    EXPECT_EQ(MoverOf(e).Height(), 600);
}

// What a match report hears of it: the one landing on the pad.
class LandingNotes final : public MatchActivityListener {
public:
    // The kind arrives as a view and is stored as a string of its own, so the list does not depend
    // on how long the caller's text lives.
    void OnActivity(const SimEntity&, std::string_view kind) override { Kinds.emplace_back(kind); }
    Names Kinds;
};

TEST(DockAtEntityAction, ComingDownOnTheHostIsNotedAsOneLanding) {
    DockTestWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
    DockTestWorld::Supplies(e).Rounds = 1;
    w.Pad(PackedCell(6, 2));
    LandingNotes notes;
    MatchActivity::Listen(*w.world, &notes);
    Dock(e, nullptr);
    for (int i = 0; i < 200 && !e.IsIdle(); ++i) w.world->Tick();
    // The world was given the address of a local object that is destroyed before the world is, so
    // it must be detached before the test ends.
    MatchActivity::Listen(*w.world, nullptr);
    EXPECT_EQ(notes.Kinds, (Names{std::string(MatchActivity::Landing)}));
}

TEST(DockAtEntityAction, ItShowsTheLinesOfItsMovesElseOneToItsHostInTheMoversColour) {
    DockTestWorld w;
    w.config.TargetLineColour = ArgbColor(0xFF123456);
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
    SimEntity& pad = w.Pad(PackedCell(6, 2));
    auto dock = Dock(e, &pad);
    // Nothing has ticked yet, so there is no child to ask. The single line goes to the host and
    // takes its colour from the mover's settings.
    std::vector<TargetLineNode> lines = Testing::LinesOf(dock, e);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.TargetEntity().get(), &pad);
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF123456));

    e.Tick();
    ASSERT_NE(dock->ChildAction(), nullptr);
    // With a child running, the line leads to the child's target, but it is drawn in the action's
    // own colour rather than the mover's.
    lines = Testing::LinesOf(dock, e);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Colour, DockAtEntityAction::LineColour);
    const std::vector<TargetLineNode> child = Testing::LinesOf(dock->ChildAction(), e);
    ASSERT_EQ(child.size(), 1u);
    EXPECT_EQ(lines[0].Target.CenterPosition(), child[0].Target.CenterPosition());
}

TEST(DockAtEntityAction, ItLandsOnTheHostsDockSlotNearestToIt) {
    DockTestWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 6), 600));
    DockTestWorld::Supplies(e).Rounds = 1;
    ExitPointConfig west, east;
    west.ExitCell = CellOffset(-1, 0);
    west.SpawnOffset = Int3Offset(-300, 0, 0);
    east.ExitCell = CellOffset(1, 0);
    east.SpawnOffset = Int3Offset(300, 0, 0);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Testing::DockTestPlace>(PackedCell(8, 6), w.Above(PackedCell(8, 6), 0)));
    parts.push_back(std::make_unique<LandingReservation>());
    // The east slot is added first although the flyer comes from the west, so taking the first
    // slot instead of the nearest would fail.
    parts.push_back(std::make_unique<ExitPoint>(&east));
    parts.push_back(std::make_unique<ExitPoint>(&west));
    SimEntity& pad = w.Add("pad", std::move(parts));
    // The dock gets no host and has to find this pad by itself, so the pad is put into the world's
    // indexes.
    w.world->AddToIndexes(pad, nullptr);
    auto dock = Dock(e, nullptr);
    e.Tick();
    auto* landing = dynamic_cast<MoveAction*>(dock->ChildAction().get());
    ASSERT_NE(landing, nullptr);
    // Both slots differ from the pad's centre along X only, so X alone tells them apart: -300 is
    // west, +300 would be east.
    EXPECT_EQ(landing->LandingPosition().X, pad.CenterPosition().X - 300);
}

TEST(DockAtEntityAction, ADeadOrReservedHostIsReplacedOnTheNextTick) {
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies);
        DockTestWorld w;
        SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
        SimEntity& first = w.Pad(PackedCell(3, 2));
        SimEntity& second = w.Pad(PackedCell(9, 9));
        // One missing round makes the second pad acceptable. With full supplies an unforced dock
        // would not settle on a pad.
        DockTestWorld::Supplies(e).Rounds = 3;
        if (dies) {
            DockTestWorld::Hull(first).Dead = true;
        } else {
            SimEntity& rival = w.Flyer(w.Above(PackedCell(12, 12), 600));
            MoverOf(rival).MakeReservation(first);
        }
        // The first pad is already unfit when it is named as the host. The action must drop it on
        // its first tick and reserve the far pad instead.
        auto dock = Dock(e, &first);
        e.Tick();
        EXPECT_EQ(dock->Host(), &second);
        EXPECT_EQ(MoverOf(e).ReservedHost(), &second);
    }
}

TEST(DockAtEntityAction, WithOnlyBusyHostsItWaitsNearThemAndWithoutAnyItIdlesOnce) {
    struct Case {
        const char* what;
        bool hover;
        PackedCell at;
        bool pad;
        Names children;
        bool done;
    };
    // The pad stands at (2, 2) and a cell is 1024 wide. A flyer at (4, 2) is 2048 away and waits
    // where it is, while one at (12, 12) is about 14482 away and has to come closer first.
    for (const Case& c : {
             Case{"hovering within the gap", true, PackedCell(4, 2), true, Names{}, false},
             Case{"hovering far away", true, PackedCell(12, 12), true, Names{"MoveWithinRangeAction"}, false},
             Case{"fixed wing", false, PackedCell(12, 12), true, Names{"MoveWithinRangeAction", "FlyIdleAction"},
                  false},
             Case{"no host", false, PackedCell(4, 2), false, Names{"FlyIdleAction"}, true},
         }) {
        SCOPED_TRACE(c.what);
        DockTestWorld w;
        w.config.CanHover = c.hover;
        SimEntity& e = w.Flyer(w.Above(c.at, 600));
        SimEntity* pad = nullptr;
        if (c.pad) {
            pad = &w.Pad(PackedCell(2, 2));
            // Another flyer holds the only pad, so a host exists but has no room.
            MoverOf(w.Flyer(w.Above(PackedCell(14, 1), 600))).MakeReservation(*pad);
        }
        auto dock = Dock(e, nullptr);
        e.Tick();
        EXPECT_EQ(DockTestWorld::Children(*dock), c.children);
        // Waiting near a busy pad does not claim it: the host stays null until one is free.
        EXPECT_EQ(dock->Host(), nullptr);
        if (c.children.empty()) continue;
        auto* first = dock->ChildAction().get();
        // Alone, the idle flight has flown its first tick already.
        if (auto* idle = dynamic_cast<FlyIdleAction*>(first)) {
            EXPECT_EQ(idle->RemainingTicks(), 149);
        }
        // An idle flight queued behind a move has not ticked yet and still has all 150. Without a
        // second child the pointer is null, the cast gives null and the check is skipped.
        if (auto* idle = dynamic_cast<FlyIdleAction*>(first->NextAction().get())) {
            EXPECT_EQ(idle->RemainingTicks(), 150);
        }
        if (auto* move = dynamic_cast<MoveWithinRangeAction*>(first)) {
            EXPECT_EQ(move->MaximumRange, w.config.HostRepulsionGap);
            EXPECT_EQ(move->MinimumRange, 0);
            if (c.hover) {
                // A point on the circle of the gap around the busy host.
                const Int3Offset d = move->Target().CenterPosition() - pad->CenterPosition();
                EXPECT_NEAR(static_cast<double>(d.HorizontalLength()), w.config.HostRepulsionGap, 8.0);
            } else {
                // A fixed wing heads for the pad itself, where a hovering flyer gets a point at
                // the gap's distance from it.
                EXPECT_EQ(move->Target().TargetEntity().get(), pad);
            }
        }
        // The no-host spell ends the action once the idle flight is over.
        if (c.done) {
            // After the first tick 149 are left, so 151 more see the idle flight out and let the
            // action finish.
            for (int i = 0; i < 151; ++i) e.Tick();
            EXPECT_EQ(dock->State(), EntityActionState::Done);
        }
    }
}

TEST(DockAtEntityAction, AnUnacceptableHostIsOnlyFlownTo) {
    DockTestWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(2, 2), 600));
    SimEntity& pad = w.Pad(PackedCell(6, 6));
    // The supplies are full and the dock is not forced, so the named pad is not acceptable. The
    // flyer goes near it but neither reserves it nor queues a service.
    auto dock = Dock(e, &pad);
    e.Tick();
    EXPECT_EQ(DockTestWorld::Children(*dock), Names{"MoveWithinRangeAction"});
    EXPECT_FALSE(MoverOf(e).HasReservation());
}

} // namespace DockingTests
} // namespace Veltor::Common
