/*
 * Sends squads over a target cell and checks where the units start, which way they fly and how
 * long the spotter and the target marker stay. SquadScene starts a flyover world with one caster,
 * calls the ability and steps the frames; units, spotter and marker join the world at a frame's
 * end, so a tick stands between a send and the checks on the world. Some tests raise the units'
 * range events by hand in place of real flight, and one lets a unit fly the whole way. The last
 * checks what a config has to meet on loading.
 */
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/FlyoverFormation.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "FlyoverWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SquadFlyoverAbilityTests {

using Testing::FlyoverWorld;

const PackedCell TargetCell(7, 8);

// A world whose squad caster stands ready; the squad flies over the
// centre of TargetCell.
struct SquadScene {
    explicit SquadScene(int32_t units, bool withSpotter = true, bool marker = true) {
        f.squad->UnitCount = units;
        if (withSpotter) f.squad->SpotterType = "spotter";
        f.squad->ShowMarker = marker;
        f.Start();
        caster = &f.Caster("squad-caster");
    }
    Int3Position Target() { return f.World().Map()->CellCentre(TargetCell); }
    // Skips the command and asks the ability directly. The units returned are not in the world
    // yet; they enter it at the end of the frame, so a tick has to follow.
    std::vector<std::shared_ptr<SimEntity>> Send(std::optional<TurnAngle> heading = TurnAngle::Zero) {
        return f.SquadOf(*caster).SendSquad(*caster, Target(), heading);
    }
    // Works out the formation from the map, target and settings of the scene, so a test can
    // compare the units with its points instead of fixed coordinates.
    FlyoverFormation Plan(TurnAngle heading) {
        return FlyoverFormation::Plan(*f.World().Map(), Target(), heading, FlyoverWorld::BomberHeight,
                                      f.squad->BeyondEdgeDistance, f.squad->FormationOffset);
    }
    // Raises the event of a unit that has come within range of its point, so arrivals can be timed
    // without flying.
    static void Arrive(SimEntity& unit) { unit.Get<AttackEventSource>().RangeReached().Raise(unit); }
    static void Leave(SimEntity& unit) { unit.Get<AttackEventSource>().RangeLeft().Raise(unit); }
    // Null stands for none and also for more than one, so a check against null proves there is
    // exactly one.
    SimEntity* Spotter() {
        const std::vector<SimEntity*> all = f.InWorld("spotter");
        return all.size() == 1 ? all[0] : nullptr;
    }

    FlyoverWorld f;
    SimEntity* caster = nullptr;
};

TEST(SquadFlyoverAbilityTest, TheWedgeStartsBeyondTheEdgeAndSetsOffOverTheTargetAtTheEndOfTheFrame) {
    SquadScene s(3);
    const FlyoverFormation plan = s.Plan(TurnAngle::Zero);
    const std::vector<std::shared_ptr<SimEntity>> units = s.Send();
    ASSERT_EQ(units.size(), 3u);
    // Three units take the places -1, 0 and 1, so slot 0 is the middle of the wedge.
    const std::vector<int32_t> slots = {-1, 0, 1};
    for (std::size_t i = 0; i < units.size(); ++i) {
        SimEntity& u = *units[i];
        EXPECT_FALSE(u.InWorld()) << i;
        EXPECT_EQ(u.Owner(), s.f.t.w.viewer);
        EXPECT_EQ(u.CenterPosition(), plan.Start + plan.SpawnOffset(slots[i])) << i;
        EXPECT_EQ(u.Get<AirMover>().Facing(), TurnAngle::Zero);
        // The attack uses AimOffset, while the flight checked below uses SpawnOffset, so a unit's
        // aim point need not be the point it flies over.
        EXPECT_EQ(u.Get<AttackEventSource>().TargetPosition().CenterPosition(),
                  plan.RaisedTarget + plan.AimOffset(slots[i]))
            << i;
    }
    // Ties the plan to real numbers, since the checks above only compare units with the plan: at
    // heading zero slot +1 is off by 1536 on both ground axes.
    EXPECT_EQ(units[2]->CenterPosition(), plan.Start + Int3Offset(1536, 1536, 0)) << "slot +1 of the wedge";
    EXPECT_TRUE(s.f.Markers().empty());

    s.f.Tick();
    for (std::size_t i = 0; i < units.size(); ++i) {
        SimEntity& u = *units[i];
        ASSERT_TRUE(u.InWorld()) << i;
        // Over the target, on to the finish, then out of the world. Without the last action the
        // units would stay beyond the edge.
        EXPECT_EQ(FlyoverWorld::Chain(u),
                  (std::vector<std::string>{"MoveWithinRangeAction", "MoveWithinRangeAction", "DisposeEntityAction"}));
        auto over = std::dynamic_pointer_cast<MoveWithinRangeAction>(u.CurrentAction());
        auto away = std::dynamic_pointer_cast<MoveWithinRangeAction>(u.CurrentAction()->NextAction());
        ASSERT_TRUE(over && away);
        EXPECT_EQ(over->Target().CenterPosition(), plan.RaisedTarget + plan.SpawnOffset(slots[i])) << i;
        EXPECT_EQ(away->Target().CenterPosition(), plan.Finish + plan.SpawnOffset(slots[i])) << i;
    }
    const std::vector<const SpriteEffect*> markers = s.f.Markers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->Position(), s.Target()) << "on the ground under the raised target";
}

// A facing runs from 0 to 255. 0 is a real choice, while 256 and 0xFFFFFFFF, which is -1 as a
// signed number, lie outside and lead to a drawn heading, as does a config without ChooseHeading.
TEST(SquadFlyoverAbilityTest, TheCommandsHeadingCountsOnlyWhenChosenAndAFacing) {
    struct Case {
        const char* what;
        bool chooseHeading;
        uint32_t extra;
        std::optional<int32_t> facing; // none: drawn
    };
    const std::vector<Case> cases = {
        {"a chosen facing", true, 64, 64},
        {"facing 0", true, 0, 0},
        {"no heading (-1)", true, 0xFFFFFFFFu, std::nullopt},
        {"out of range", true, 256, std::nullopt},
        {"not asked for", false, 64, std::nullopt},
    };
    for (const Case& c : cases) {
        SquadScene s(1);
        s.f.squad->ChooseHeading = c.chooseHeading;
        MtRandom& random = s.f.World().SharedRandom();
        // Counts draws from the random generator the simulation shares. An extra draw would shift
        // what later users get, so a chosen heading must not take one.
        const int32_t drawn = random.TotalCount();
        s.f.SquadOf(*s.caster).CarryOut(*s.caster, s.f.Command(s.f.squad->CommandName, TargetCell, c.extra),
                                        *s.f.t.manager);
        std::vector<SimEntity*> units;
        s.f.Tick();
        units = s.f.InWorld("bomber");
        ASSERT_EQ(units.size(), 1u) << c.what;
        const TurnAngle heading = units[0]->Get<AirMover>().Facing();
        if (c.facing.has_value()) {
            EXPECT_EQ(heading, TurnAngle::FromFacing(*c.facing)) << c.what;
            EXPECT_EQ(random.TotalCount(), drawn) << c.what << ": no draw";
        } else {
            // A full turn of 1024 in 32 steps gives multiples of 32.
            EXPECT_EQ(heading.Angle() % (1024 / 32), 0) << c.what << ": one of 32 headings";
            EXPECT_GT(random.TotalCount(), drawn) << c.what;
        }
        EXPECT_EQ(units[0]->Get<AttackEventSource>().TargetPosition().CenterPosition().X, s.Target().X) << c.what;
    }
}

TEST(SquadFlyoverAbilityTest, OneSpotterWatchesWhileAnyUnitIsOverItsPointAndTheMarkerGoesAtTheFirstArrival) {
    SquadScene s(2);
    const std::vector<std::shared_ptr<SimEntity>> units = s.Send();
    s.f.Tick();
    ASSERT_EQ(s.f.Markers().size(), 1u);

    // Both arrive in one tick: one spotter, at the target's cell.
    SquadScene::Arrive(*units[0]);
    SquadScene::Arrive(*units[1]);
    EXPECT_EQ(s.Spotter(), nullptr) << "made at the end of the frame";
    s.f.Tick();
    SimEntity* spotter = s.Spotter();
    ASSERT_NE(spotter, nullptr);
    EXPECT_EQ(spotter->Owner(), s.f.t.w.viewer);
    EXPECT_EQ(spotter->Get<Testing::PlacedAt>().Cell, TargetCell);
    EXPECT_TRUE(s.f.Markers().empty());

    // One leaves while the other is over its point: the spotter stays.
    SquadScene::Leave(*units[0]);
    EXPECT_TRUE(FlyoverWorld::Chain(*spotter).empty());
    // The last leaves: it lingers, then leaves the world.
    SquadScene::Leave(*units[1]);
    EXPECT_EQ(FlyoverWorld::Chain(*spotter), (std::vector<std::string>{"WaitTicksAction", "DisposeEntityAction"}));
    EXPECT_EQ(std::dynamic_pointer_cast<WaitTicksAction>(spotter->CurrentAction())->TicksLeft(), 25);

    // Units coming back make no second spotter.
    SquadScene::Arrive(*units[1]);
    s.f.Tick();
    // Still the first spotter, waiting out its 25 ticks. The unit's return does not call off the
    // departure, as the next check shows.
    EXPECT_EQ(s.f.InWorld("spotter").size(), 1u);
    s.f.Tick(30);
    EXPECT_TRUE(s.f.InWorld("spotter").empty());
}

// Leaving the world is handled apart from leaving the range. The removed unit was the only one
// over its point, yet the spotter stays as long as another unit of the squad is in the world.
TEST(SquadFlyoverAbilityTest, OnlyTheLastUnitLeavingTheWorldDismissesTheSpotterAndTheMarker) {
    SquadScene s(2);
    const std::vector<std::shared_ptr<SimEntity>> units = s.Send();
    s.f.Tick();
    // The first unit is over its point: a spotter watches.
    SquadScene::Arrive(*units[0]);
    s.f.Tick();
    SimEntity* spotter = s.Spotter();
    ASSERT_NE(spotter, nullptr);

    s.f.World().RemoveEntity(*units[0]);
    EXPECT_TRUE(FlyoverWorld::Chain(*spotter).empty()) << "the other unit is still in the world";
    s.f.World().RemoveEntity(*units[1]);
    EXPECT_EQ(FlyoverWorld::Chain(*spotter), (std::vector<std::string>{"WaitTicksAction", "DisposeEntityAction"}));
}

// Removes the units in reverse order, so what counts is that none is left and not which one was
// sent first.
TEST(SquadFlyoverAbilityTest, WithoutAnArrivalTheMarkerStaysUntilTheLastUnitIsGone) {
    SquadScene s(2);
    const std::vector<std::shared_ptr<SimEntity>> units = s.Send();
    s.f.Tick();
    s.f.World().RemoveEntity(*units[1]);
    s.f.Tick();
    EXPECT_EQ(s.f.Markers().size(), 1u);
    s.f.World().RemoveEntity(*units[0]);
    s.f.Tick();
    EXPECT_TRUE(s.f.Markers().empty());
    EXPECT_TRUE(s.f.InWorld("spotter").empty());
}

TEST(SquadFlyoverAbilityTest, WithoutASpotterTypeAnArrivalOnlyRemovesTheMarker) {
    SquadScene s(1, false);
    const std::vector<std::shared_ptr<SimEntity>> units = s.Send();
    s.f.Tick();
    ASSERT_EQ(s.f.Markers().size(), 1u);
    SquadScene::Arrive(*units[0]);
    s.f.Tick();
    EXPECT_TRUE(s.f.Markers().empty());
    EXPECT_TRUE(s.f.InWorld("spotter").empty());
}

TEST(SquadFlyoverAbilityTest, WithTheMarkerOffNoneIsShown) {
    SquadScene s(1, true, false);
    s.Send();
    s.f.Tick();
    EXPECT_TRUE(s.f.Markers().empty());
}

TEST(SquadFlyoverAbilityTest, ASquadFliesOverTheTargetAndOffTheMapAndLeavesNothingBehind) {
    SquadScene s(1);
    // A weak pointer, so that the test does not keep the unit alive itself and can see it go. 256
    // is a quarter of the full turn of 1024.
    std::weak_ptr<SimEntity> unit = s.Send(TurnAngle(256)).front();
    s.f.Tick();
    bool spotted = false;
    // The cap of 600 ticks ends the loop if the unit never leaves. expired is asked before lock,
    // whose result would be null for a unit that is gone.
    for (int i = 0; i < 600 && !unit.expired() && unit.lock()->InWorld(); ++i) {
        s.f.Tick();
        // Remembered during the flight, since the spotter may be gone again by its end.
        spotted = spotted || s.Spotter() != nullptr;
    }
    ASSERT_TRUE(unit.expired() || !unit.lock()->InWorld()) << "still flying";
    EXPECT_TRUE(spotted) << "the unit passed over its point";
    EXPECT_TRUE(s.f.Markers().empty());
    // Longer than the spotter's wait of 25 ticks.
    s.f.Tick(30);
    EXPECT_TRUE(s.f.InWorld("spotter").empty());
}

// The failing cases break one rule apiece: the tank has an attack source but no air mover, the
// glider the reverse. In the case that loads, the names are written back in lower case, "Bomber"
// as "bomber".
TEST(SquadFlyoverAbilityTest, TheRulesMustNameAFlyingAimableUnitAndCountsOfAtLeastOne) {
    struct Case {
        const char* what;
        std::string unit;
        std::string spotter;
        int32_t units;
        int32_t headings;
        const char* error; // none: loads
    };
    const std::vector<Case> cases = {
        {"fine, names lower-cased", "Bomber", "Eye", 2, 32, nullptr},
        {"unknown unit", "zeppelin", "", 1, 32, "'zeppelin' as its UnitType, which is no entity type"},
        {"unit that cannot fly", "tank", "", 1, 32, "cannot fly"},
        {"unit without a source", "glider", "", 1, 32, "no AttackEventSourceConfig"},
        {"unknown spotter", "bomber", "ghost", 1, 32, "'ghost' as its SpotterType"},
        {"no units", "bomber", "", 0, 32, "UnitCount 0"},
        {"no headings", "bomber", "", 1, 0, "HeadingCount 0"},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<SquadFlyoverAbilityConfig>();
        config->UnitType = c.unit;
        config->SpotterType = c.spotter;
        config->UnitCount = c.units;
        config->HeadingCount = c.headings;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("bomber", EntityDescriptor::FromConfigs("bomber", {std::make_shared<AirMoverConfig>(),
                                                                      std::make_shared<AttackEventSourceConfig>()}));
        table->Add("glider", EntityDescriptor::FromConfigs("glider", {std::make_shared<AirMoverConfig>()}));
        table->Add("tank", EntityDescriptor::FromConfigs("tank", {std::make_shared<AttackEventSourceConfig>()}));
        table->Add("eye", EntityDescriptor::FromConfigs("eye", {}));
        // The config sits on the airfield, so an error has to name that type as well as the bad
        // value.
        table->Add("airfield", EntityDescriptor::FromConfigs("airfield", {config}));
        const std::optional<std::string> error = Testing::RulesError(table);
        if (c.error == nullptr) {
            EXPECT_EQ(error, std::nullopt) << c.what;
            EXPECT_EQ(config->UnitType, "bomber") << c.what;
            EXPECT_EQ(config->SpotterType, "eye") << c.what;
        } else {
            // Ends the test before error is read, which would be undefined without a value.
            ASSERT_TRUE(error.has_value()) << c.what;
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
            EXPECT_NE(error->find("airfield"), std::string::npos) << *error;
        }
    }
}

} // namespace SquadFlyoverAbilityTests
} // namespace Veltor::Common
