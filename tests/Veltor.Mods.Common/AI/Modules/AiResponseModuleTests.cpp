// The threat-response module: recording attacks as alerts, the alert and
// site lists, cover, the threat search along a path, and the group sent
// over the place and back.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/AI/Modules/AiResponseModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiResponseModuleConfig.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include "../SquadManagerWorld.h"
#include "../../Movement/MovementFixtures.h"
#include "../BotWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiResponseModuleTests {

using Testing::Made;

// The rules world's 8 x 8 map of clear ground with a real path finder:
// "rifle"s are armed ground units that walk, "post"s stand there with no
// target types at all.
struct ResponseWorld {
    // The tune callback runs before EvaluateDefaultCondition, so a test's changes are in place
    // when the config is evaluated. The rules and the path finder need the world's map and so are
    // built after the world. That works because the descriptors only hold factories, which run
    // when an entity is made.
    explicit ResponseWorld(const std::function<void(AiResponseModuleConfig&)>& tune = {}) {
        auto config = std::make_shared<AiResponseModuleConfig>();
        config->ResponseInterval = 1000;
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        world = std::make_unique<Testing::BotWorld>(
            std::vector<std::shared_ptr<ComponentConfig>>{Testing::ControllerOf("normal"), config}, false,
            [this](Testing::RulesWorld& w) {
                // The factory captures this and reads the fixture's state at creation time, so the
                // fixture must stay at one address for as long as entities can be made.
                w.AddDescriptor("rifle", {Made([this] { return Mover(); }), Made([] {
                                              return std::make_unique<Testing::Kinds>(TargetTypeSet{"Ground"});
                                          }),
                                          Testing::GroundGun(), Testing::FireAt()});
                w.AddDescriptor("post", {Made([this] { return Mover(); })});
            });
        movement.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules =
            std::make_unique<TerrainMovementRules>(movement, *world->World().Map(), std::vector<std::string>{"Clear"});
        rules->WorldLoaded(occupancy);
        paths = std::make_unique<PathFinderService>(*world->World().Map(), occupancy);
    }
    // Order matters here. The recorded commands refer to entities and go first, then the entities
    // leave the world while the occupancy map and movement rules their movers use are still alive,
    // and then the kept references are dropped.
    ~ResponseWorld() {
        world->commands.Issued.clear();
        for (auto& e : world->w.kept)
            if (e->InWorld()) world->World().RemoveEntity(*e);
        world->w.kept.clear();
        // The movement rules follow the map, which goes with the world.
        paths.reset();
        // Needed explicitly: world is the last member and so would be destroyed first, leaving the
        // rules with a map that is gone.
        rules.reset();
    }
    // Takes the start cell from next, since a component factory gets no arguments. The mover is
    // handed the fixture's own rules, occupancy map and path finder, so it must not outlive them.
    std::unique_ptr<Object> Mover() {
        GroundMoverStart start;
        start.Cell = next;
        return std::make_unique<GroundMover>(moverConfig, *rules, occupancy, paths.get(), start);
    }
    // Sets next before creating the entity, because Mover reads it during creation. The kept list
    // shares ownership, which is why handing out a raw pointer works until the fixture is
    // destroyed.
    SimEntity* Make(const std::string& kind, PackedCell cell, ParticipantObject* owner) {
        next = cell;
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*owner));
        auto e = world->World().CreateEntityInWorld(kind, values);
        world->w.kept.push_back(e);
        world->w.index->AddOccupant(*e, nullptr);
        return e.get();
    }
    // The bot plays the participant the rules world calls enemy, so its own units belong to
    // w.enemy and its opponents to w.viewer.
    SimEntity* Own(const std::string& kind, PackedCell cell) { return Make(kind, cell, world->w.enemy); }
    SimEntity* Enemy(const std::string& kind, PackedCell cell) { return Make(kind, cell, world->w.viewer); }
    AiResponseModule& Module() { return world->botEntity->Get<AiResponseModule>(); }
    BotController& Bot() { return *world->Active(); }
    // Calls the module's handler directly. No damage is dealt, so the victim stays unhurt however
    // often this is used.
    void Attack(SimEntity& victim, SimEntity* attacker) {
        DamageEvent event;
        event.Attacker = attacker;
        Module().OnAttacked(Bot(), victim, event);
    }
    // Ticks the module until it has decided once.
    void Decide() {
        // The countdown returning to the full interval is the sign that a decision was made. The
        // loop ticks before it tests, so a countdown that already stands at the interval doesn't
        // end it without a decision.
        do Module().Tick(Bot());
        while (Module().Countdown().Value() != Module().Config().ResponseInterval);
    }
    std::vector<CommandRecord>& Issued() { return world->commands.Issued; }

    TerrainMovementRulesConfig movement;
    GroundMoverConfig moverConfig;
    Testing::TestOccupancyMap occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> paths;
    PackedCell next;
    std::unique_ptr<Testing::BotWorld> world;
};

TEST(ResponseModule, AttacksWithinTheCooldownGiveOneAlertAndTheVictimsTypesChooseWhoseCell) {
    ResponseWorld r;
    SimEntity* rifle = r.Own("rifle", PackedCell(2, 2));
    SimEntity* post = r.Own("post", PackedCell(3, 2));
    SimEntity* raider = r.Enemy("rifle", PackedCell(5, 5));
    for (int i = 0; i < 10; ++i) {
        r.Attack(*rifle, raider);
        r.Module().Tick(r.Bot());
    }
    EXPECT_EQ(r.Module().AlertCount(), 1);
    EXPECT_EQ(r.Module().Alerts()[0], PackedCell(2, 2));
    // Ten ticks already ran in the loop above, so this brings the total since the first attack to
    // AttackCooldownTicks, and the next attack is recorded again.
    for (int i = 10; i < AiResponseModule::AttackCooldownTicks; ++i) r.Module().Tick(r.Bot());
    // A victim without target types records its own cell.
    r.Attack(*post, raider);
    EXPECT_EQ(r.Module().AlertCount(), 2);
    EXPECT_EQ(r.Module().Alerts()[1], PackedCell(3, 2));
    // Neither an allied attacker nor one without an attacker is a threat.
    EXPECT_FALSE(r.Module().IsThreat(rifle));
    EXPECT_FALSE(r.Module().IsThreat(nullptr));
    EXPECT_FALSE(r.Module().IsThreat(post));

    // With "Ground" in AttackerCellTypes, a hit on a rifle records where the shooter stands, (5,
    // 4). In the first world the same kind of victim recorded its own cell.
    ResponseWorld byAttacker([](AiResponseModuleConfig& c) { c.AttackerCellTypes = TargetTypeSet{"Ground"}; });
    SimEntity* hit = byAttacker.Own("rifle", PackedCell(2, 2));
    byAttacker.Attack(*hit, byAttacker.Enemy("rifle", PackedCell(5, 4)));
    EXPECT_EQ(byAttacker.Module().Alerts()[0], PackedCell(5, 4));
}

TEST(ResponseModule, AlertsKeepFiveAndSitesMergeWithinTheRadius) {
    ResponseWorld r;
    AiResponseModule& m = r.Module();
    // The list has five slots. The sixth alert overwrites slot 0, giving x values 6, 2, 3, 4, 5.
    // Removing the first then shifts the rest down to 2, 3, 4, 5 and leaves slot 4 empty.
    for (int i = 1; i <= 6; ++i) m.AddAlert(PackedCell(i, 1));
    EXPECT_EQ(m.AlertCount(), 5);
    EXPECT_EQ(m.Alerts()[0], PackedCell(6, 1));
    m.RemoveFirstAlert();
    EXPECT_EQ(m.AlertCount(), 4);
    EXPECT_EQ(m.Alerts()[0], PackedCell(2, 1));
    EXPECT_FALSE(m.Alerts()[4].has_value());

    struct Case {
        PackedCell cell;
        int32_t sites;
        PackedCell first;
    };
    // A merged site moves half the difference toward the new cell, in whole numbers: 10 + 6 / 2 =
    // 13, and 10 + (-5) / 2 = 8. Averaging the two cells instead would give 15 / 2 = 7 in the last
    // case.
    for (const Case& c : {Case{PackedCell(16, 10), 1, PackedCell(13, 10)},  // 6 away: merged
                          Case{PackedCell(17, 10), 2, PackedCell(10, 10)},  // 7 away: appended
                          Case{PackedCell(5, 10), 1, PackedCell(8, 10)}}) { // -5 halves toward zero
        ResponseWorld s;
        s.Module().MergeSite(PackedCell(10, 10));
        s.Module().MergeSite(c.cell);
        EXPECT_EQ(s.Module().SiteCount(), c.sites) << c.cell;
        EXPECT_EQ(s.Module().Sites()[0], c.first) << c.cell;
    }
    // Five sites and none near: the nearest takes the new one in.
    for (int i = 0; i < 5; ++i) m.MergeSite(PackedCell(i * 20, 0));
    // The sites stand at x = 0, 20, 40, 60 and 80. The new cell is 30 away from (60, 0), far
    // outside the merge radius, yet with no free slot that site still moves halfway, to (60, 15).
    m.MergeSite(PackedCell(60, 30));
    EXPECT_EQ(m.SiteCount(), 5);
    EXPECT_EQ(m.Sites()[3], PackedCell(60, 15));
}

TEST(ResponseModule, AnAlertSendsGroupSizeIdleUnitsOverTheAreaAndBackAndBecomesASite) {
    ResponseWorld r;
    SimEntity* first = r.Own("rifle", PackedCell(2, 2));
    r.Own("rifle", PackedCell(2, 3));
    r.Module().AddAlert(PackedCell(5, 5));
    r.Decide();
    ASSERT_EQ(r.Issued().size(), 2u);
    // The sweep runs between opposite corners one cell out from the alert at (5, 5), so from (6,
    // 6) to (4, 4). Of the two idle rifles only the first made is sent, as the group holds one
    // unit here.
    const CommandRecord& sweep = r.Issued()[0];
    EXPECT_EQ(sweep.Name(), CellTargetCommand::BandCommand);
    EXPECT_EQ(sweep.Subject(), nullptr);
    ASSERT_NE(sweep.SubjectGroup(), nullptr);
    ASSERT_EQ(sweep.SubjectGroup()->size(), 1u);
    EXPECT_EQ(sweep.SubjectGroup()->front().get(), first);
    EXPECT_EQ(sweep.Target().Cell(), PackedCell(6, 6));
    EXPECT_EQ(sweep.ExtraCell(), PackedCell(4, 4));
    EXPECT_FALSE(sweep.Queued());
    // The return leg is queued so that it follows the sweep instead of replacing it, and it leads
    // to the cell where the unit stood, (2, 2). Both commands share one group object.
    const CommandRecord& back = r.Issued()[1];
    EXPECT_EQ(back.Name(), CommandNames::Move);
    EXPECT_EQ(back.Target().Cell(), PackedCell(2, 2));
    EXPECT_TRUE(back.Queued());
    EXPECT_EQ(back.SubjectGroup(), sweep.SubjectGroup());
    EXPECT_EQ(r.Module().AlertCount(), 0);
    ASSERT_EQ(r.Module().SiteCount(), 1);
    EXPECT_EQ(r.Module().Sites()[0], PackedCell(5, 5));

    // A place no idle unit can be sent to is dropped.
    ResponseWorld idle;
    idle.Module().MergeSite(PackedCell(4, 4));
    idle.Decide();
    EXPECT_TRUE(idle.Issued().empty());
    EXPECT_EQ(idle.Module().SiteCount(), 0);
}

TEST(ResponseModule, CoverByDefendersOrEnemyPresenceDropsThePlace) {
    for (bool enemyCovers : {false, true}) {
        // One set goes into either field, so each round tests a single source of cover. The
        // conditional yields the field itself, which makes it assignable.
        ResponseWorld r([&](AiResponseModuleConfig& c) {
            (enemyCovers ? c.EnemyPresenceTypes : c.DefenderTypes) = TargetTypeSet{"Ground"};
        });
        r.Own("post", PackedCell(1, 1));
        if (enemyCovers)
            r.Enemy("rifle", PackedCell(5, 5));
        else
            r.Own("rifle", PackedCell(5, 5));
        // The covering rifle stands on (5, 5), one cell from the centre asked about. A cell is
        // 1024 units wide, so a radius of 2048 reaches it. The post has no target types and can't
        // match either set.
        const AiResponseModule::Cover cover =
            r.Module().HasCover(r.world->World().Map()->CellCentre(PackedCell(5, 4)), 2048);
        EXPECT_TRUE(cover.Covered) << enemyCovers;
        EXPECT_EQ(cover.EnemySeen, enemyCovers);
        r.Module().AddAlert(PackedCell(5, 4));
        r.Decide();
        EXPECT_TRUE(r.Issued().empty());
        // The covered alert is gone (the enemy's way may give a new one).
        EXPECT_TRUE(r.Module().AlertCount() == 0 || r.Module().Alerts()[0] != PackedCell(5, 4)) << enemyCovers;
    }
}

TEST(ResponseModule, WithNothingToServeAThreatsWayTowardTheParticipantBecomesAnAlert) {
    ResponseWorld r;
    // The post gives the threat something to walk toward, and no rifle, alert or site exists that
    // the module could serve first.
    r.Own("post", PackedCell(1, 1));
    r.Enemy("rifle", PackedCell(6, 1));
    r.Decide();
    EXPECT_TRUE(r.Issued().empty());
    ASSERT_EQ(r.Module().AlertCount(), 1);
    // The way from (6, 1) to (1, 1) stays in row 1, and the alert must lie strictly between the
    // ends, so x is 2 to 5. The assertion above guards this dereference of an optional.
    const PackedCell alert = *r.Module().Alerts()[0];
    EXPECT_EQ(alert.Y(), 1);
    EXPECT_GT(alert.X(), 1);
    EXPECT_LT(alert.X(), 6);
}

} // namespace AiResponseModuleTests
} // namespace Veltor::Common
