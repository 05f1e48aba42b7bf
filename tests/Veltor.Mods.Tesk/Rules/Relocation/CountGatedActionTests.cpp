/*
 * Tests an action that moves an entity to a requested cell, or to a suitable one near it, and then
 * hands over to follow-ups. Tests build a RelocationWorld, queue the action through Relocate and
 * tick the world, since the move happens in the tick and not in the call. Results are read from
 * the unit's location, its cooldown and counter, and the log on the source entity. The second part
 * runs the same relocation in two separate worlds and compares their sync hashes.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CountGatedAction.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationFollowUp.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Errors.h"

#include "RelocationWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Veltor::Tesk {
namespace CountGatedActionTests {

using Common::Testing::CargoWorld;
using Testing::FollowUpLog;
using Testing::RelocationWorld;

TEST(CountGatedActionTest, ASelfRelocationWaitsForItsCooldownAndThenRestartsIt) {
    struct Case {
        int32_t Remaining;
        bool Fallback;
        bool Moves;
        size_t FollowUps;
    };
    // With 5 ticks left the unit stays put, its cooldown drops to 4, and only the fallback setting
    // produces a follow-up. With 0 left it moves, the cooldown restarts at 30 and reads 29 after
    // the tick, and the fallback setting has no effect.
    const Case cases[] = {
        {5, false, false, 0},
        {5, true, false, 1},
        {0, false, true, 0},
        {0, true, true, 0},
    };
    for (const Case& c : cases) {
        RelocationWorld r;
        SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
        r.w.Tick();
        // Set after the first tick, because that tick would already take one off the count and
        // upset the numbers checked at the end.
        unit.Get<CooldownComponent>().SetRemainingTicks(c.Remaining);
        // Taken before the move to show that a relocation invalidates targets already aimed at the
        // unit: the same object reads None afterwards. If the unit stays, the target still holds.
        const CommandTarget before = CommandTarget::Entity(unit.shared_from_this());
        auto marker = std::make_shared<FollowUpLog>();
        CountGatedAction::Settings s;
        s.Requested = PackedCell(5, 4);
        s.FallbackFollowUp = c.Fallback;
        s.FollowUpA = marker;
        auto action = r.Relocate(unit, &unit, s);
        r.w.Tick();
        EXPECT_EQ(action->State(), EntityActionState::Done);
        EXPECT_EQ(unit.Location(), c.Moves ? PackedCell(5, 4) : PackedCell(2, 2)) << c.Remaining << c.Fallback;
        EXPECT_EQ(before.Kind(), c.Moves ? TargetKind::None : TargetKind::Entity);
        const auto& calls = RelocationWorld::LogOf(unit).calls;
        ASSERT_EQ(calls.size(), c.FollowUps) << c.Remaining << c.Fallback;
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].Entity, &unit);
            EXPECT_EQ(calls[0].Source, &unit);
            // Compared by address: the follow-up gets the very object given in the settings, and
            // null for the one left unset.
            EXPECT_EQ(calls[0].First, marker.get());
            EXPECT_EQ(calls[0].Second, nullptr);
        }
        // A move restarts the full cooldown; the components tick after the
        // actions, so either count is one lower by now.
        EXPECT_EQ(unit.Get<CooldownComponent>().RemainingTicks(), c.Moves ? 29 : c.Remaining - 1);
    }
}

TEST(CountGatedActionTest, TheCooldownCountsDownOnlyWhileEnabledAndUnpaused) {
    RelocationWorld r;
    SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
    CooldownComponent& cooldown = unit.Get<CooldownComponent>();
    // The count goes 2, then 1 after the first tick, and stays at 1 through the paused one. The
    // last three ticks are more than the single count left, so they also show that it stops at 0
    // and doesn't go negative.
    cooldown.SetRemainingTicks(2);
    EXPECT_FALSE(cooldown.IsReady());
    r.w.Tick();
    cooldown.SetSecondConditionMet(true);
    r.w.Tick();
    EXPECT_EQ(cooldown.RemainingTicks(), 1);
    cooldown.SetSecondConditionMet(false);
    r.w.Tick(3);
    EXPECT_EQ(cooldown.RemainingTicks(), 0);
    EXPECT_TRUE(cooldown.IsReady());
}

TEST(CountGatedActionTest, UnloadedPassengersGoToTheSourceAndTheCountersAreRestored) {
    RelocationWorld r;
    SimEntity& transport = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
    SimEntity& source = r.w.Make("infantry", r.w.viewer, PackedCell(6, 6));
    std::vector<SimEntity*> riders;
    for (int32_t i = 0; i < 3; ++i) {
        SimEntity& rider = r.w.Make("infantry", r.w.viewer, PackedCell(1 + i, 5));
        CargoWorld::HoldOf(transport).Load(rider);
        riders.push_back(&rider);
    }
    r.w.Tick();
    // Emptied after the tick and before the relocation, so the 3 read at the end can only come
    // from RestoreCounters.
    transport.Get<CounterComponent>().SetCurrentCount(0);
    CountGatedAction::Settings s;
    s.Requested = PackedCell(4, 3);
    s.UnloadCargo = true;
    s.RestoreCounters = true;
    // Turned on to show that it stays silent when the move succeeds: the source's log holds three
    // calls, one for each rider, and none for the transport.
    s.FallbackFollowUp = true;
    r.Relocate(transport, &source, s);
    r.w.Tick();
    EXPECT_EQ(transport.Location(), PackedCell(4, 3));
    EXPECT_TRUE(CargoWorld::HoldOf(transport).IsEmpty());
    const auto& calls = RelocationWorld::LogOf(source).calls;
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) {
        // Checks membership only, so the order in which passengers are unloaded is left open.
        EXPECT_NE(std::find(riders.begin(), riders.end(), call.Entity), riders.end());
        EXPECT_EQ(call.Source, &source);
        EXPECT_EQ(call.First, nullptr);
        EXPECT_EQ(call.Second, nullptr);
    }
    for (SimEntity* rider : riders) EXPECT_TRUE(rider->InWorld());
    EXPECT_EQ(transport.Get<CounterComponent>().CurrentCount(), 3);
}

TEST(CountGatedActionTest, TheDestinationIsExploredEnterableAndWithinTheRadius) {
    struct Case {
        const char* Name;
        PackedCell Requested;
        std::optional<int32_t> Radius;
        std::vector<PackedCell> Unexplored;
        bool Blocked; // a unit stands on the requested cell
        // The cell expected, or the cell the answer is a neighbour of.
        PackedCell Near;
        bool Exact;
    };
    // Radius 2 is measured from the unit at (2, 2). The requested (5, 5) is too far, and so is (4,
    // 4), with a squared distance of 8 against a limit of 4. (3, 3), with 2, is the cell inside
    // the circle closest to the request. If it is unexplored, one of its neighbours has to serve,
    // and that one must lie within the radius too.
    const Case cases[] = {
        {"free and explored", PackedCell(5, 5), std::nullopt, {}, false, PackedCell(5, 5), true},
        {"unexplored", PackedCell(5, 5), std::nullopt, {PackedCell(5, 5)}, false, PackedCell(5, 5), false},
        {"occupied", PackedCell(5, 5), std::nullopt, {}, true, PackedCell(5, 5), false},
        {"outside the radius", PackedCell(5, 5), 2, {}, false, PackedCell(3, 3), true},
        {"outside the radius, nearest unexplored",
         PackedCell(5, 5),
         2,
         {PackedCell(3, 3)},
         false,
         PackedCell(3, 3),
         false},
    };
    for (const Case& c : cases) {
        // Starts with nothing explored, because ExploreAllBut only adds explored cells and can't
        // hide those already seen.
        RelocationWorld r(false);
        r.ExploreAllBut(c.Unexplored);
        SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
        if (c.Blocked) r.w.Make("infantry", r.w.enemy, c.Requested);
        r.w.Tick();
        CountGatedAction::Settings s;
        s.Requested = c.Requested;
        s.Radius = c.Radius;
        // The unit is its own source and no cooldown is set, so this also relies on a new
        // transport's cooldown being ready.
        auto action = r.Relocate(unit, &unit, s);
        r.w.Tick();
        const PackedCell at = unit.Location();
        EXPECT_EQ(action->DestinationCell(), at) << c.Name;
        if (c.Exact) {
            EXPECT_EQ(at, c.Near) << c.Name;
            continue;
        }
        // A squared length of at most 2 covers the eight surrounding cells, diagonals included.
        // Which of them is chosen is left open.
        EXPECT_EQ((at - c.Near).LengthSquared() <= 2 && at != c.Near, true) << c.Name << " went to " << at;
        EXPECT_TRUE(r.w.visibility->IsExplored(at)) << c.Name;
        if (c.Radius) {
            EXPECT_LE((at - PackedCell(2, 2)).LengthSquared(), 4) << c.Name;
        }
    }
}

TEST(CountGatedActionTest, NothingMovesWithoutASourceOrAnyUsableCell) {
    RelocationWorld r(false);
    SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
    CountGatedAction::Settings s;
    s.Requested = PackedCell(5, 5);
    s.FallbackFollowUp = true;
    // Nothing explored: no cell qualifies, the fallback runs.
    r.Relocate(unit, &unit, s);
    r.w.Tick();
    EXPECT_EQ(unit.Location(), PackedCell(2, 2));
    EXPECT_EQ(RelocationWorld::LogOf(unit).calls.size(), 1u);
    // Without a source nothing is found and nobody is told.
    r.w.visibility->ExploreAll();
    auto orphan = r.Relocate(unit, nullptr, s);
    EXPECT_FALSE(orphan->FindDestination(unit, PackedCell(5, 5)).first);
    r.w.Tick();
    EXPECT_EQ(unit.Location(), PackedCell(2, 2));
    EXPECT_EQ(RelocationWorld::LogOf(unit).calls.size(), 1u);
}

TEST(CountGatedActionTest, BadRadiiAndAMissingPositioningComponentAreRefused) {
    RelocationWorld r;
    SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
    const int32_t largest = r.w.World().Map()->Shape().MaximumRange();
    CountGatedAction::Settings s;
    s.Radius = largest + 1;
    try {
        // The action is neither queued nor ticked, so the refusal has to come from the
        // constructor.
        CountGatedAction(*r.w.World().Map(), unit.shared_from_this(), s);
        FAIL() << "a radius beyond the search range was accepted";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(largest + 1)), std::string::npos) << e.what();
    }
    // The limit is inclusive: the largest range itself is accepted and one more is not.
    s.Radius = largest;
    EXPECT_NO_THROW(CountGatedAction(*r.w.World().Map(), unit.shared_from_this(), s));

    auto bare = r.w.World().CreateEntity(false, "bare", std::vector<std::unique_ptr<Object>>{});
    s.Radius.reset();
    // The source is a proper unit and the radius is cleared, so the error can only be about the
    // bare entity, whose name the message must contain.
    CountGatedAction action(*r.w.World().Map(), unit.shared_from_this(), s);
    try {
        action.FindDestination(*bare, PackedCell(3, 3));
        FAIL() << "an entity without a positioning component was relocated";
    } catch (const NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find(bare->ToString()), std::string::npos) << e.what();
    }
}

} // namespace CountGatedActionTests
} // namespace Veltor::Tesk

namespace Veltor::Tesk {
namespace CountGatedActionSyncTests {

using Testing::RelocationWorld;

// A transport relocated on its own behalf, ticked a few frames.
struct RelocatedSide {
    RelocatedSide() {
        unit = &r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
        r.w.Tick();
        CountGatedAction::Settings s;
        s.Requested = PackedCell(5, 5);
        // The requested cell is 3 cells away on both axes, a squared distance of 18 against a
        // limit of 9. The action therefore has to search for a cell, and both worlds must settle
        // on the same one.
        s.Radius = 3;
        s.RestoreCounters = true;
        r.Relocate(*unit, unit, s);
        r.w.Tick(3);
    }
    int32_t Hash() { return r.w.World().SyncHash(); }
    RelocationWorld r;
    SimEntity* unit = nullptr;
};

TEST(CountGatedActionSyncTest, TwoWorldsRelocateAlikeAndTheHashSeesTheCooldownAndTheCounter) {
    RelocatedSide a;
    RelocatedSide b;
    EXPECT_EQ(a.unit->Location(), b.unit->Location());
    EXPECT_EQ(a.Hash(), b.Hash());
    struct Case {
        const char* Name;
        std::function<void(SimEntity&)> Change;
    };
    // Each value differs from what the relocation leaves behind. The cooldown restarts at 30 and
    // reads 27 after three ticks, so setting 1 gives 0 against 26 after one more. The counter was
    // restored to 3, so 2 stands out.
    const Case cases[] = {
        {"cooldown", [](SimEntity& e) { e.Get<CooldownComponent>().SetRemainingTicks(1); }},
        {"counter", [](SimEntity& e) { e.Get<CounterComponent>().SetCurrentCount(2); }},
    };
    for (const Case& c : cases) {
        // A new pair for each case, so one change can't hide behind another. The worlds are equal
        // up to the change and get the same tick afterwards, which leaves that single value to
        // explain a different hash.
        RelocatedSide x;
        RelocatedSide y;
        c.Change(*y.unit);
        x.r.w.Tick();
        y.r.w.Tick();
        EXPECT_NE(x.Hash(), y.Hash()) << c.Name;
    }
}

} // namespace CountGatedActionSyncTests
} // namespace Veltor::Tesk
