/*
 * Tests the squad manager from its rules text through the sorting of units, main attacks, raids
 * and guards to its saved state. Most tests place units, let TakeOverNewUnits sort them into type
 * squads and idle units, and then call one step directly instead of waiting for its countdown.
 * Raids and main attacks draw on units already taken over, so that call has to come first, while a
 * guard recruits around the base without it. Tests that run whole ticks load QuietCountdowns where
 * other decisions would disturb them. Unit lists are compared in order, so the order of creation
 * is part of the expected result.
 */
#include "Veltor.Mods.Common/AI/Squads/AiSquadManager.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../SquadManagerWorld.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiSquadManagerTests {

using namespace Testing;

// Goes through the type registry and an entity description, so it also checks that the component
// name in the text leads to this config. The last two values are not in the text and must be the
// defaults.
TEST(AiSquadManagerConfigTests, RulesTextLoadsTheFieldsOverTheDefaults) {
    TypeRegistry registry;
    Common::RegisterTypes(registry);
    ContentManifest manifest(
        "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
        "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    const std::vector<TextEntry> entries = ParseTextString("Player:\n"
                                                           "    AiSquadManager:\n"
                                                           "        AirUnitTypes: jet, copter\n"
                                                           "        IgnoredTargetTypes: Wall\n"
                                                           "        SquadTickInterval: 30\n"
                                                           "        MaximumSquadSize: 12\n",
                                                           "rules/players.yaml", true);
    auto player = EntityDescriptor::FromNode(creator, "player", entries.front().Node());
    const AiSquadManagerConfig& config = player->GetConfig<AiSquadManagerConfig>();
    EXPECT_EQ(config.AirUnitTypes, (std::set<std::string>{"copter", "jet"}));
    EXPECT_EQ(config.IgnoredTargetTypes, TargetTypeSet{"Wall"});
    EXPECT_EQ(config.AirTargetTypes, TargetTypeSet{"Air"});
    EXPECT_EQ(config.SquadTickInterval, 30);
    EXPECT_EQ(config.MaximumSquadSize, 12);
    EXPECT_EQ(config.RaidInterval, 600);
    EXPECT_EQ(config.MainAttackMinimum, 8);
}

// Both fields must be at least 1: the pair 1 and 1 is the lowest accepted, and 0 or a negative
// value in either one is refused. The message has to name the field, so that the author of the
// rules can find it.
TEST(AiSquadManagerConfigTests, RefusesRadiiAndCyclesThatCannotWork) {
    struct Case {
        int32_t DangerScanRadius;
        int32_t SquadTickInterval;
        const char* Named; // "" for accepted
    };
    const Case cases[] = {{10, 75, ""},
                          {1, 1, ""},
                          {0, 75, "DangerScanRadius"},
                          {-4, 75, "DangerScanRadius"},
                          {10, 0, "SquadTickInterval"},
                          {10, -75, "SquadTickInterval"}};
    for (const Case& c : cases) {
        AiSquadManagerConfig config;
        config.DangerScanRadius = c.DangerScanRadius;
        config.SquadTickInterval = c.SquadTickInterval;
        if (std::string(c.Named).empty()) {
            EXPECT_NO_THROW(config.CheckRanges()) << c.DangerScanRadius << " " << c.SquadTickInterval;
            continue;
        }
        try {
            config.CheckRanges();
            ADD_FAILURE() << "accepted " << c.DangerScanRadius << " " << c.SquadTickInterval;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
        }
    }
}

// The manager is a position listener itself and stands in its own list, after the recorder that
// comes before it among the components.
TEST(AiSquadManagerTests, ListenersInComponentOrderAndTheBotOnActivation) {
    SquadManagerWorld world;
    AiSquadManager& manager = world.Manager();
    EXPECT_EQ(manager.PositionListeners(),
              (std::vector<PositionListener*>{&world.Cells(), static_cast<PositionListener*>(&manager)}));
    EXPECT_EQ(manager.IdleUnitListeners(), (std::vector<IdleUnitListener*>{&world.Idle()}));
    EXPECT_EQ(manager.Bot(), &world.Bot());
    EXPECT_EQ(manager.Player(), world.W().enemy);

    manager.BaseCellChanged(PackedCell(3, 4));
    manager.DefenseCellChanged(PackedCell(5, 5));
    EXPECT_EQ(manager.BaseCell(), PackedCell(3, 4));
    // The manager remembers the base cell but not the defence cell, although both reports reach
    // it.
    EXPECT_EQ(manager.DefenseCell(), PackedCell::Zero);
}

TEST(AiSquadManagerTests, TheBotTicksTheManagerWithTheWorld) {
    SquadManagerWorld world;
    SimEntity* rifle = world.Unit("rifle");
    // One tick more than the countdown lets the search for new units happen exactly once. With a
    // countdown of 10 that is 11 ticks and 12 reports, one for each tick and one more after the
    // search.
    const int32_t ticks = world.Manager().NewUnitsCountdown() + 1;
    for (int32_t i = 0; i < ticks; ++i) world.World().Tick();
    EXPECT_TRUE(world.Manager().IsKnown(*rifle));
    EXPECT_EQ(world.Idle().Counts.size(), static_cast<size_t>(ticks) + 1); // every tick, and after the search
}

// The tick on which each of the first two raid decisions falls.
std::vector<int32_t> RaidDecisionTicks(AiSquadManager& manager, BotController& bot, int32_t ticks) {
    std::vector<int32_t> decided;
    for (int32_t tick = 1; tick <= ticks && decided.size() < 2; ++tick) {
        manager.RunTick(bot);
        // A tick counts as a decision when it leaves the countdown at the full interval, which is
        // where a decision sets it. For an interval of 0 or less, a countdown at or below 0 counts
        // instead.
        if (manager.RaidCountdown() == manager.SquadConfig().RaidInterval ||
            (manager.SquadConfig().RaidInterval <= 0 && manager.RaidCountdown() <= 0))
            decided.push_back(tick);
    }
    return decided;
}

// The first countdown is drawn near the interval of 600, so its exact value is read from the
// manager and not assumed. Even the latest start, 629, puts the second decision at 1229, within
// the 1300 ticks run.
TEST(AiSquadManagerTests, FirstRaidDecisionNearTheIntervalThenEveryInterval) {
    SquadManagerWorld world;
    AiSquadManager& manager = world.Manager();
    const int32_t first = manager.RaidCountdown();
    EXPECT_GE(first, 570);
    EXPECT_LE(first, 629);
    EXPECT_EQ(RaidDecisionTicks(manager, world.Bot(), 1300), (std::vector<int32_t>{first, first + 600}));
}

// Such an interval starts its countdown at 0, and the extreme negative value must behave just as 0
// does. Two ticks bring two raid decisions, and one tick is enough to find a new unit.
TEST(AiSquadManagerTests, IntervalsOfZeroOrLessDecideEveryTick) {
    for (int32_t interval : {0, -100, -2147483647}) {
        SquadManagerWorld world(SquadRules([interval](AiSquadManagerConfig& c) {
            c.RaidInterval = interval;
            c.NewUnitsInterval = interval;
            c.MainAttackInterval = interval;
        }));
        AiSquadManager& manager = world.Manager();
        EXPECT_EQ(manager.RaidCountdown(), 0) << interval;
        EXPECT_EQ(manager.NewUnitsCountdown(), 0) << interval;
        EXPECT_EQ(manager.MainAttackCountdown(), 0) << interval;
        EXPECT_EQ(RaidDecisionTicks(manager, world.Bot(), 2), (std::vector<int32_t>{1, 2})) << interval;
        world.Unit("rifle");
        manager.RunTick(world.Bot());
        EXPECT_EQ(manager.KnownUnits().Count(), 1u) << interval;
    }
}

// The jet is listed both as an air unit and as a dedicated one, which fixes the order of the
// checks. Excluded units, units of others and entities without a mover are neither known nor idle.
TEST(AiSquadManagerTests, NewUnitsGoToTheirTypeSquadOrTheIdleUnits) {
    SquadManagerWorld world(SquadRules([](AiSquadManagerConfig& c) {
        c.DedicatedUnitTypes = {"tank", "jet"};
        c.ExcludedUnitTypes = {"truck"};
    }));
    RulesWorld& w = world.W();
    SimEntity* rifle = world.Unit("rifle");
    SimEntity* jet = world.Unit("jet");
    SimEntity* tank = world.Unit("tank");
    world.Unit("truck");                            // excluded
    world.Unit("rifle", {2048, 2048, 0}, w.viewer); // not the player's
    world.Unit("yard");                             // takes no orders
    SimEntity* second = world.Unit("rifle");
    AiSquadManager& manager = world.Manager();

    manager.TakeOverNewUnits(world.Bot());
    ASSERT_EQ(manager.Squads().size(), 2u);
    const BotSquad& air = *manager.Squads()[0];
    const BotSquad& listed = *manager.Squads()[1];
    EXPECT_EQ(air.Kind(), SquadKind::Air); // listed as both: air first
    EXPECT_EQ(world.Members(air), (std::vector<SimEntity*>{jet}));
    EXPECT_EQ(listed.Kind(), SquadKind::ListedGround);
    EXPECT_EQ(world.Members(listed), (std::vector<SimEntity*>{tank}));
    EXPECT_EQ(world.IdleList(), (std::vector<SimEntity*>{rifle, second}));
    EXPECT_EQ(world.KnownList(), (std::vector<SimEntity*>{rifle, jet, tank, second}));
    EXPECT_EQ(world.Idle().Counts.back(), 2);

    SimEntity* jet2 = world.Unit("jet");
    SimEntity* third = world.Unit("rifle");
    // A second search handles just the units not known yet: the new jet joins the existing air
    // squad, and no second squad of that kind is made. Four known units and two new ones make six.
    manager.TakeOverNewUnits(world.Bot());
    EXPECT_EQ(manager.Squads().size(), 2u);
    EXPECT_EQ(world.Members(air), (std::vector<SimEntity*>{jet, jet2}));
    EXPECT_EQ(world.IdleList(), (std::vector<SimEntity*>{rifle, second, third}));
    EXPECT_EQ(manager.KnownUnits().Count(), 6u);
}

TEST(AiSquadManagerTests, MainAttackWaitsForTheMinimumPlusTheDraw) {
    SquadManagerWorld world;
    AiSquadManager& manager = world.Manager();
    // A seed whose first draw below 30 is 29: the threshold is 8 + 29 = 37.
    int32_t seed = 0;
    while (MtRandom(seed).Next(30) != 29) ++seed;

    // One unit short of the threshold of 37, so nothing is formed and no idle unit is taken.
    world.Units(36);
    manager.TakeOverNewUnits(world.Bot());
    // Seeded right before the call, so that the draw for the threshold is the first one after it
    // and gives 29. The second attempt seeds again for the same reason.
    world.World().SeedLocalRandom(seed);
    manager.FormMainAttack(world.Bot());
    EXPECT_TRUE(manager.Squads().empty());
    EXPECT_EQ(manager.IdleUnits().size(), 36u);

    world.Unit("rifle");
    manager.TakeOverNewUnits(world.Bot());
    world.World().SeedLocalRandom(seed);
    world.Idle().Counts.clear();
    manager.FormMainAttack(world.Bot());
    ASSERT_EQ(manager.Squads().size(), 1u);
    EXPECT_EQ(manager.Squads()[0]->Kind(), SquadKind::MainAttack);
    EXPECT_EQ(manager.Squads()[0]->MemberCount(), 37);
    EXPECT_TRUE(manager.IdleUnits().empty());
    // The units leave the idle list but stay known; otherwise the next search would take them over
    // a second time.
    EXPECT_EQ(manager.KnownUnits().Count(), 37u);
    EXPECT_EQ(world.Idle().Counts, (std::vector<int32_t>{0}));
}

// A maximum of 0 or less means no limit. With ten idle units a maximum of 5 takes the first five
// and leaves the rest idle in their order, while 20 takes all ten.
TEST(AiSquadManagerTests, MaximumSquadSizeTakesTheFirstIdleUnits) {
    struct Case {
        int32_t Maximum;
        size_t Taken;
    };
    for (const Case c : {Case{0, 10}, Case{-1, 10}, Case{5, 5}, Case{20, 10}}) {
        SquadManagerWorld world(SquadRules([&c](AiSquadManagerConfig& config) {
            config.MainAttackMinimum = 3;
            // Without the random extra the threshold is exactly the minimum of 3, so no seed is
            // needed.
            config.MainAttackRandomExtra = 0;
            config.MaximumSquadSize = c.Maximum;
        }));
        const std::vector<SimEntity*> units = world.Units(10);
        AiSquadManager& manager = world.Manager();
        manager.TakeOverNewUnits(world.Bot());
        manager.FormMainAttack(world.Bot());
        ASSERT_EQ(manager.Squads().size(), 1u) << c.Maximum;
        EXPECT_EQ(world.Members(*manager.Squads()[0]),
                  std::vector<SimEntity*>(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(c.Taken)))
            << c.Maximum;
        EXPECT_EQ(world.IdleList(),
                  std::vector<SimEntity*>(units.begin() + static_cast<std::ptrdiff_t>(c.Taken), units.end()))
            << c.Maximum;
    }
}

// Countdowns that keep everything but the squad cycle quiet, the cycle
// starting on the next tick.
TextNode QuietCountdowns() {
    // The large values lie far beyond the 76 ticks of the longest run. Keys left out of a loaded
    // state keep their fields, so squads, known units and idle units survive this load.
    const std::vector<TextEntry> entries = ParseTextString("RaidCountdown: 100000\n"
                                                           "NewUnitsCountdown: 100000\n"
                                                           "MainAttackCountdown: 100000\n"
                                                           "SquadTickCountdown: 1\n",
                                                           "state", true);
    return TextNode(SharedText(), entries);
}

// A cycle lasts 75 ticks, and each tick handles enough squads to finish in that time. Ten squads
// need one a tick, are done after tick 10, and the eleventh call comes on tick 76. A hundred
// squads need two a tick, which gives 24 after tick 12, 100 by tick 75 and 102 after tick 76.
TEST(AiSquadManagerTests, SquadCycleSpreadsTheSquadsOverItsTicks) {
    struct Case {
        int32_t Squads;
        std::vector<size_t> TickedAfter; // after ticks 1, 2, ..., then after 75 and 76
    };
    const Case cases[] = {{10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 11}},
                          {100, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 100, 102}}};
    for (const Case& c : cases) {
        SquadManagerWorld world(SquadRules([](AiSquadManagerConfig& config) {
            config.MainAttackMinimum = 1;
            config.MainAttackRandomExtra = 0;
            config.MaximumSquadSize = 1;
        }));
        world.Units(c.Squads);
        AiSquadManager& manager = world.Manager();
        manager.TakeOverNewUnits(world.Bot());
        // The maximum size of 1 makes each call take a single unit, so there are as many squads as
        // units, in the order of the units.
        for (int32_t i = 0; i < c.Squads; ++i) manager.FormMainAttack(world.Bot());
        ASSERT_EQ(manager.Squads().size(), static_cast<size_t>(c.Squads));
        manager.LoadState(*world.bot.botEntity, QuietCountdowns());

        std::vector<size_t> tickedAfter;
        for (int32_t tick = 1; tick <= 76; ++tick) {
            manager.RunTick(world.Bot());
            // Records the first twelve ticks, where the pace shows, and then just the last tick of
            // the cycle and the first of the next.
            if (tick <= static_cast<int32_t>(c.TickedAfter.size()) - 2 || tick >= 75)
                tickedAfter.push_back(world.ticked.size());
        }
        EXPECT_EQ(tickedAfter, c.TickedAfter) << c.Squads;
        std::vector<const BotSquad*> firstCycle(world.ticked.begin(), world.ticked.begin() + c.Squads);
        std::vector<const BotSquad*> squads;
        for (const auto& squad : manager.Squads()) squads.push_back(squad.get());
        EXPECT_EQ(firstCycle, squads) << c.Squads; // each once, in order
    }
}

// The queue of the cycle is filled at its start, so a squad can lose its last member while it
// waits. It must then be passed over without a tick, and the others keep their order.
TEST(AiSquadManagerTests, ASquadEmptiedDuringTheCycleIsSkippedAtItsTurn) {
    SquadManagerWorld world(SquadRules([](AiSquadManagerConfig& config) {
        config.MainAttackMinimum = 1;
        config.MainAttackRandomExtra = 0;
        config.MaximumSquadSize = 1;
    }));
    const std::vector<SimEntity*> units = world.Units(10);
    AiSquadManager& manager = world.Manager();
    manager.TakeOverNewUnits(world.Bot());
    for (int32_t i = 0; i < 10; ++i) manager.FormMainAttack(world.Bot());
    std::vector<const BotSquad*> squads;
    for (const auto& squad : manager.Squads()) squads.push_back(squad.get());
    manager.LoadState(*world.bot.botEntity, QuietCountdowns());

    for (int32_t tick = 1; tick <= 3; ++tick) manager.RunTick(world.Bot());
    // After three ticks three squads have had their turn, so the seventh is still waiting in the
    // queue.
    units[6]->Get<RecordingHealth>().HitPoints = 0; // the seventh squad's only member dies
    for (int32_t tick = 4; tick <= 10; ++tick) manager.RunTick(world.Bot());

    std::vector<const BotSquad*> expected = squads;
    expected.erase(expected.begin() + 6);
    // Compares addresses alone; the squad taken out of the expected list no longer exists.
    EXPECT_EQ(world.ticked, expected);
    EXPECT_EQ(manager.Squads().size(), 9u);
    EXPECT_TRUE(manager.SquadTickQueue().empty());
    EXPECT_FALSE(manager.IsKnown(*units[6]));
}

// Covers three ways to lose a unit: death, a change of owner and removal from the world. One tick
// must clear them from the idle units, the known units and the squads, and it reports the one idle
// unit that is left.
TEST(AiSquadManagerTests, GoneUnitsLeaveTheSquadsAndTheLists) {
    SquadManagerWorld world;
    RulesWorld& w = world.W();
    SimEntity* dead = world.Unit("rifle");
    SimEntity* given = world.Unit("rifle");
    SimEntity* removed = world.Unit("rifle");
    SimEntity* kept = world.Unit("rifle");
    SimEntity* jet = world.Unit("jet");
    AiSquadManager& manager = world.Manager();
    manager.TakeOverNewUnits(world.Bot());
    // Keeps the search for new units out of the tick below, so the lists change through the
    // clean-up alone.
    manager.LoadState(*world.bot.botEntity, QuietCountdowns());

    dead->Get<RecordingHealth>().HitPoints = 0;
    given->SetOwner(w.ally);
    w.World().RemoveEntity(*removed);
    jet->Get<RecordingHealth>().HitPoints = 0;
    world.Idle().Counts.clear();
    manager.RunTick(world.Bot());
    EXPECT_EQ(world.IdleList(), (std::vector<SimEntity*>{kept}));
    EXPECT_EQ(world.KnownList(), (std::vector<SimEntity*>{kept}));
    EXPECT_TRUE(manager.Squads().empty()); // the air squad lost its only member
    EXPECT_EQ(world.Idle().Counts, (std::vector<int32_t>{1}));
}

// Release makes the manager forget the units altogether, so they are not idle at once but come
// back with the next search.
TEST(AiSquadManagerTests, ReleasedUnitsAreFoundAgainAsNewUnits) {
    SquadManagerWorld world(SquadRules([](AiSquadManagerConfig& config) {
        config.MainAttackMinimum = 2;
        config.MainAttackRandomExtra = 0;
    }));
    const std::vector<SimEntity*> units = world.Units(2);
    AiSquadManager& manager = world.Manager();
    manager.TakeOverNewUnits(world.Bot());
    manager.FormMainAttack(world.Bot());
    BotSquad& squad = *manager.Squads()[0];
    manager.ReleaseSquadUnits(squad);
    EXPECT_EQ(squad.MemberCount(), 0);
    EXPECT_EQ(manager.KnownUnits().Count(), 0u);
    // The empty squad stays in the list until this call, which ends its life; the reference above
    // must not be used afterwards.
    manager.CleanSquads();
    EXPECT_TRUE(manager.Squads().empty());
    manager.TakeOverNewUnits(world.Bot());
    EXPECT_EQ(world.IdleList(), units);
}

// The result is the smaller of the pool and the room left, and never less than 0. With 10 in the
// pool, 3 members and a maximum of 5 the room is 2; with 7 members it is 0. A maximum of 0 or less
// takes the whole pool, and even the largest member count must give 0.
TEST(AiSquadManagerTests, CappedTakeLeavesRoomUpToTheMaximum) {
    struct Case {
        int32_t Pool, Members, Maximum, Take;
    };
    const Case cases[] = {{0, 0, 0, 0},  {0, 0, 5, 0},  {10, 3, 0, 10}, {10, 3, -2, 10},
                          {10, 3, 5, 2}, {10, 7, 5, 0}, {1, 0, 5, 1},   {4, 2147483647, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AiSquadManager::CappedTake(c.Pool, c.Members, c.Maximum), c.Take)
            << c.Pool << " " << c.Members << " " << c.Maximum;
}

// At 1024 units a cell the bot's units stand in cell 2,2 and the opposing yard in cell 6,6, so
// units left at the default place are outside the defence radius of 2.
class RaidTest : public ::testing::Test {
protected:
    RaidTest()
        : world_(SquadRules([](AiSquadManagerConfig& config) {
              config.MainAttackMinimum = 3;
              config.RaidDefenceRadius = 2;
          })) {}
    AiSquadManager& Manager() { return world_.Manager(); }
    // The bot plays as the world's enemy player, so the viewer's entities are its opponents.
    SimEntity* EnemyYard() { return world_.Unit("yard", Int3Position(6144, 6144, 0), world_.W().viewer); }
    SquadManagerWorld world_;
};

// Each extra unit fails one condition: the truck has no weapon, the tank belongs to a type squad,
// one rifle has an action, and one was made after the search.
TEST_F(RaidTest, KnownIdleArmedUnitsRaidAnUndefendedObjective) {
    const std::vector<SimEntity*> raiders = world_.Units(3);
    world_.Unit("truck"); // unarmed
    world_.Unit("tank");  // a type squad's
    SimEntity* busy = world_.Unit("rifle");
    world_.Unit("rifle", Int3Position(2048, 2048, 0), world_.W().viewer); // too far to defend
    SimEntity* yard = EnemyYard();
    world_.Unit("yard"); // own: no objective
    Manager().TakeOverNewUnits(world_.Bot());
    // Given its action after the search, so this unit is in the idle list and is passed over
    // because it is occupied.
    busy->QueueAction(false, std::make_shared<EndlessWaitAction>());
    SimEntity* late = world_.Unit("rifle"); // not known yet

    Manager().TryRaid(world_.Bot());
    const BotSquad* raid = Manager().FirstSquadOfKind(SquadKind::Raid);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(world_.Members(*raid), raiders);
    EXPECT_EQ(raid->TargetEntity().get(), yard);
    EXPECT_FALSE(raid->HasMember(*late));
    // The five are the three raiders, the truck and the occupied rifle; the tank went to its own
    // squad and the late rifle is not known.
    EXPECT_EQ(world_.IdleList().size(), 5u); // raiders stay idle units too
}

// Three separate reasons for no raid: two units where three are needed, enough units without an
// objective, and an objective without units. The last two set the minimum to 0, so that the number
// of units cannot be what stops them.
TEST_F(RaidTest, TooFewNewUnitsOrNoObjectiveMakeNoRaid) {
    world_.Units(2);
    EnemyYard();
    Manager().TakeOverNewUnits(world_.Bot());
    Manager().TryRaid(world_.Bot());
    EXPECT_EQ(Manager().FirstSquadOfKind(SquadKind::Raid), nullptr);

    SquadManagerWorld noObjective(SquadRules([](AiSquadManagerConfig& config) { config.MainAttackMinimum = 0; }));
    noObjective.Units(3);
    noObjective.Manager().TakeOverNewUnits(noObjective.Bot());
    noObjective.Manager().TryRaid(noObjective.Bot());
    EXPECT_TRUE(noObjective.Manager().Squads().empty());
    // A minimum of 0 with nothing in the pool is no raid either.
    SquadManagerWorld empty(SquadRules([](AiSquadManagerConfig& config) { config.MainAttackMinimum = 0; }));
    empty.Unit("yard", Int3Position(6144, 6144, 0), empty.W().viewer);
    empty.Manager().TryRaid(empty.Bot());
    EXPECT_TRUE(empty.Manager().Squads().empty());
}

// The defender stands in cell 6,5, one cell from the yard and so inside the radius of 2. A single
// defender does not stop three raiders, but it becomes the target in place of the yard.
TEST_F(RaidTest, TheTargetIsADefenderWhenThereIsOne) {
    world_.Units(3);
    EnemyYard();
    SimEntity* defender = world_.Unit("rifle", Int3Position(6144, 5120, 0), world_.W().viewer);
    Manager().TakeOverNewUnits(world_.Bot());
    Manager().TryRaid(world_.Bot());
    const BotSquad* raid = Manager().FirstSquadOfKind(SquadKind::Raid);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->TargetEntity().get(), defender);
}

// A second raid decision strengthens the squad that exists. The defender that has appeared would
// be the target of a new raid, yet the squad keeps the yard.
TEST_F(RaidTest, AnExistingRaidSquadTakesTheNewUnitsAndKeepsItsTarget) {
    const std::vector<SimEntity*> first = world_.Units(3);
    SimEntity* yard = EnemyYard();
    Manager().TakeOverNewUnits(world_.Bot());
    Manager().TryRaid(world_.Bot());
    BotSquad* raid = Manager().FirstSquadOfKind(SquadKind::Raid);
    ASSERT_NE(raid, nullptr);
    const CommandTarget target = raid->Target();

    const std::vector<SimEntity*> second = world_.Units(3);
    world_.Unit("rifle", Int3Position(6144, 5120, 0), world_.W().viewer); // a defender now
    Manager().TakeOverNewUnits(world_.Bot());
    Manager().TryRaid(world_.Bot());
    EXPECT_EQ(Manager().Squads().size(), 1u);
    std::vector<SimEntity*> all = first;
    all.insert(all.end(), second.begin(), second.end());
    EXPECT_EQ(world_.Members(*raid), all);
    EXPECT_EQ(raid->TargetEntity().get(), yard);
    EXPECT_EQ(raid->Target(), target);
}

// The first five of eight units fill the squad. On the second call three are left in the pool but
// the room is 0, so the size stays at 5.
TEST_F(RaidTest, TheRaidSquadGrowsOnlyToTheMaximum) {
    SquadManagerWorld world(SquadRules([](AiSquadManagerConfig& config) {
        config.MainAttackMinimum = 2;
        config.MaximumSquadSize = 5;
    }));
    const std::vector<SimEntity*> units = world.Units(8);
    world.Unit("yard", Int3Position(6144, 6144, 0), world.W().viewer);
    world.Manager().TakeOverNewUnits(world.Bot());
    world.Manager().TryRaid(world.Bot());
    BotSquad* raid = world.Manager().FirstSquadOfKind(SquadKind::Raid);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(world.Members(*raid), std::vector<SimEntity*>(units.begin(), units.begin() + 5));
    world.Manager().TryRaid(world.Bot()); // no room: no new units
    EXPECT_EQ(raid->MemberCount(), 5);
}

class GuardTest : public ::testing::Test {
protected:
    GuardTest() : world_(SquadRules([](AiSquadManagerConfig& config) { config.GuardRecruitRadius = 1; })) {}
    AiSquadManager& Manager() { return world_.Manager(); }
    // Reports a hit in which just the attacker is filled in; a null attacker stands for damage
    // that nobody caused.
    void Attack(SimEntity& victim, SimEntity* attacker) {
        DamageEvent damage;
        damage.Attacker = attacker;
        Manager().OnAttacked(world_.Bot(), victim, damage);
    }
    SquadManagerWorld world_;
};

TEST_F(GuardTest, OnlyAValidEnemyHittingAProtectedUnitCallsTheGuard) {
    RulesWorld& w = world_.W();
    SimEntity* yard = world_.Unit("yard", Int3Position(2560, 2560, 0));
    SimEntity* rifle = world_.Unit("rifle", Int3Position(2560, 3072, 0));
    SimEntity* enemy = world_.Unit("rifle", Int3Position(5120, 5120, 0), w.viewer);
    SimEntity* friendly = world_.Unit("rifle", Int3Position(5120, 5120, 0), w.enemy);
    SimEntity* dead = world_.Unit("rifle", Int3Position(5120, 5120, 0), w.viewer);
    dead->Get<RecordingHealth>().HitPoints = 0;

    struct Case {
        SimEntity* Victim;
        SimEntity* Attacker;
    };
    // In turn: a victim that is not protected, no attacker, an attacker of the bot's own side, and
    // a dead attacker. None may form a squad or report a defence cell.
    for (const Case c : {Case{rifle, enemy}, Case{yard, nullptr}, Case{yard, friendly}, Case{yard, dead}}) {
        Attack(*c.Victim, c.Attacker);
        EXPECT_TRUE(Manager().Squads().empty());
        EXPECT_TRUE(world_.Cells().DefenseCells.empty());
    }

    Attack(*yard, enemy);
    // The cell reported is where the attacker stands, not where the yard was hit.
    EXPECT_EQ(world_.Cells().DefenseCells, (std::vector<PackedCell>{enemy->Location()}));
    const BotSquad* guard = Manager().FirstSquadOfKind(SquadKind::Guard);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->TargetEntity().get(), enemy);
    // The yard itself is protected, the enemy and the far friendly unit are
    // no candidates; recruits stay out of the known units.
    EXPECT_EQ(world_.Members(*guard), (std::vector<SimEntity*>{rifle}));
    EXPECT_FALSE(Manager().IsKnown(*rifle));
}

// One guard squad is used again for every threat. It ignores a new attacker while its target is
// alive and takes the new one once the old one has died.
TEST_F(GuardTest, AGuardKeepsAValidTargetAndReplacesAnInvalidOne) {
    RulesWorld& w = world_.W();
    world_.Unit("yard", Int3Position(2560, 2560, 0));
    SimEntity* rifle = world_.Unit("rifle", Int3Position(2560, 3072, 0));
    SimEntity* first = world_.Unit("rifle", Int3Position(4096, 4096, 0), w.viewer);
    SimEntity* second = world_.Unit("rifle", Int3Position(5120, 5120, 0), w.viewer);
    Manager().DefendAgainst(world_.Bot(), *first);
    BotSquad* guard = Manager().FirstSquadOfKind(SquadKind::Guard);
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->HasMember(*rifle));

    Manager().DefendAgainst(world_.Bot(), *second);
    EXPECT_EQ(guard->TargetEntity().get(), first);
    first->Get<RecordingHealth>().HitPoints = 0;
    Manager().DefendAgainst(world_.Bot(), *second);
    EXPECT_EQ(guard->TargetEntity().get(), second);
    EXPECT_EQ(Manager().Squads().size(), 1u);
}

// An opponent's yard is no base for the bot, so the rifle beside it is not recruited. The search
// centres on cell 5,5, the last one reported, where the second rifle stands at 5632, or 5.5 cells.
TEST_F(GuardTest, WithoutAnOwnBaseTheGuardRecruitsAroundTheLastBaseCell) {
    RulesWorld& w = world_.W();
    world_.Unit("yard", Int3Position(2560, 2560, 0), w.viewer); // not own
    world_.Unit("rifle", Int3Position(2560, 2560, 0));          // near that one only
    SimEntity* near = world_.Unit("rifle", Int3Position(5632, 5632, 0));
    SimEntity* attacker = world_.Unit("rifle", Int3Position(3072, 3072, 0), w.viewer);
    Manager().BaseCellChanged(PackedCell(5, 5));
    Manager().DefendAgainst(world_.Bot(), *attacker);
    const BotSquad* guard = Manager().FirstSquadOfKind(SquadKind::Guard);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(world_.Members(*guard), (std::vector<SimEntity*>{near}));
    EXPECT_EQ(Manager().RandomBaseCell(), PackedCell(5, 5));
}

TextNode Saved(AiSquadManager& manager) {
    std::optional<std::vector<TextEntry>> entries = manager.SaveState();
    // An ASSERT cannot be used in a function that returns a value, so a failed check goes on with
    // an empty node.
    EXPECT_TRUE(entries.has_value());
    return TextNode(SharedText(), entries.value_or(std::vector<TextEntry>{}));
}

TextNode Parsed(std::string_view text) { return TextNode(SharedText(), ParseTextString(text, "state", true)); }

// Starts from four idle rifles, an air squad holding the jet, five known units and the base cell
// 3,2. The counts and lists in the tests below follow from this.
class SavedStateTest : public ::testing::Test {
protected:
    SavedStateTest() {
        units_ = world_.Units(4);
        jet_ = world_.Unit("jet");
        Manager().TakeOverNewUnits(world_.Bot());
        Manager().BaseCellChanged(PackedCell(3, 2));
    }
    AiSquadManager& Manager() { return world_.Manager(); }
    SimEntity& Own() { return *world_.bot.botEntity; }
    SquadManagerWorld world_;
    std::vector<SimEntity*> units_;
    SimEntity* jet_ = nullptr;
};

// The order of the keys is fixed as well as their names. The squads entry carries a value of its
// own beside its children, and each child is what the squad itself serializes.
TEST_F(SavedStateTest, EightEntriesUnderDistinctKeysInOrder) {
    const TextNode saved = Saved(Manager());
    std::vector<std::string> keys;
    for (const TextEntry& entry : saved.Children()) keys.emplace_back(entry.Key().View());
    EXPECT_EQ(keys, (std::vector<std::string>{"Squads", std::string(SavedBaseCellKey), "IdleUnits", "KnownUnits",
                                              "RaidCountdown", "NewUnitsCountdown", "SquadTickCountdown",
                                              "MainAttackCountdown"}));
    const TextEntry& squads = saved.Children()[0];
    EXPECT_EQ(squads.Node().Value().View(), AiSquadManager::SquadsValue);
    EXPECT_NE(squads.Node().Value().View(), squads.Key().View());
    ASSERT_EQ(squads.Node().Children().size(), 1u);
    EXPECT_EQ(squads.Node().Children()[0].Node(), Manager().Squads()[0]->Serialize());
}

TEST_F(SavedStateTest, WhatIsSavedLoadsBack) {
    units_[1]->Get<RecordingHealth>().HitPoints = 0; // gone: not saved
    const TextNode saved = Saved(Manager());
    const BotSquad* before = Manager().Squads()[0].get();

    Manager().BaseCellChanged(PackedCell(1, 1));
    Manager().ReleaseSquadUnits(*Manager().Squads()[0]);
    // Moves the state away from what was saved, so the load below has something to restore. A key
    // with an empty value clears its list, unlike a key that is left out.
    Manager().LoadState(Own(), Parsed("IdleUnits: \nKnownUnits: \nRaidCountdown: 7\n"));
    EXPECT_TRUE(Manager().IdleUnits().empty());
    EXPECT_EQ(Manager().RaidCountdown(), 7);

    Manager().LoadState(Own(), saved);
    EXPECT_EQ(Saved(Manager()), saved);
    EXPECT_EQ(Manager().BaseCell(), PackedCell(3, 2));
    EXPECT_EQ(world_.IdleList(), (std::vector<SimEntity*>{units_[0], units_[2], units_[3]}));
    EXPECT_EQ(world_.KnownList(), (std::vector<SimEntity*>{units_[0], units_[2], units_[3], jet_}));
    ASSERT_EQ(Manager().Squads().size(), 1u);
    // A load with a squads entry builds new squad objects, so pointers to squads from before it
    // must not be used.
    EXPECT_NE(Manager().Squads()[0].get(), before);
    EXPECT_EQ(world_.Members(*Manager().Squads()[0]), (std::vector<SimEntity*>{jet_}));
}

TEST_F(SavedStateTest, MissingKeysLeaveTheirFieldsAndRemovedEntitiesAreDropped) {
    const BotSquad* squad = Manager().Squads()[0].get();
    const int32_t newUnits = Manager().NewUnitsCountdown();
    world_.World().RemoveEntity(*units_[2]);
    // The first id belongs to a removed entity and the last to none; both are dropped without an
    // error, and the valid one between them is kept.
    Manager().LoadState(Own(), Parsed(fmt::format("BaseCell: 4,5\nIdleUnits: {}, {}, 99999\nSquadTickCountdown: -3\n",
                                                  units_[2]->ID(), units_[3]->ID())));
    EXPECT_EQ(Manager().BaseCell(), PackedCell(4, 5));
    EXPECT_EQ(world_.IdleList(), (std::vector<SimEntity*>{units_[3]}));
    // Still the four rifles and the jet: with no entry for the known units the load leaves that
    // list alone, even though one of them has been removed.
    EXPECT_EQ(Manager().KnownUnits().Count(), 5u);
    // A negative countdown is taken as it stands and not raised to 0.
    EXPECT_EQ(Manager().SquadTickCountdown(), -3);
    EXPECT_EQ(Manager().NewUnitsCountdown(), newUnits);
    ASSERT_EQ(Manager().Squads().size(), 1u);
    EXPECT_EQ(Manager().Squads()[0].get(), squad);
}

// Two of the texts put a valid entry before the bad one. Everything has to be read before a field
// is set, or the base cell or the known units would change although the load failed.
TEST_F(SavedStateTest, ValuesThatDoNotParseNameTheirKeyAndChangeNothing) {
    const TextNode before = Saved(Manager());
    for (const char* text : {"BaseCell: 9,9\nRaidCountdown: soon\n", "IdleUnits: 1, x\n", "BaseCell: 9\n",
                             "KnownUnits: 2\nSquads: SquadList\n    Squad: BotSquad\n        Kind: Nothing\n"}) {
        EXPECT_THROW(Manager().LoadState(Own(), Parsed(text)), Error) << text;
        EXPECT_EQ(Saved(Manager()), before) << text;
    }
    try {
        Manager().LoadState(Own(), Parsed("MainAttackCountdown: 1.5\n"));
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("MainAttackCountdown"), std::string::npos) << e.what();
    }
}

TEST_F(SavedStateTest, AReplayLoadsNothingAndADisabledModuleSavesNothing) {
    const TextNode before = Saved(Manager());
    // Set for the load alone and cleared before the state is saved again for the comparison.
    world_.bot.commands.Replay = true;
    Manager().LoadState(Own(), Parsed("BaseCell: 1,1\nIdleUnits: \nSquads: SquadList\n"));
    world_.bot.commands.Replay = false;
    EXPECT_EQ(Saved(Manager()), before);

    // Nothing in this world sets the flag, so the module is disabled; saving then gives no value
    // at all instead of an empty list.
    SquadManagerWorld off(SquadRules(
        [](AiSquadManagerConfig& config) { config.Condition = std::make_shared<FlagExpression>("squads_on"); }));
    EXPECT_TRUE(off.Manager().IsDisabled());
    EXPECT_FALSE(off.Manager().SaveState().has_value());
}

// Odd input need not come back word for word, but what is saved after one load must survive the
// next load unchanged. The texts hold repeated ids, an id of no entity, the bot's own entity,
// extreme numbers and an unknown child among the squads. They run in one world, so each starts
// from the state the one before left.
TEST_F(SavedStateTest, LoadedStateSavesTheSameAfterAnotherLoad) {
    const uint32_t own = Own().ID();
    const uint32_t unit = units_[0]->ID();
    const std::string texts[] = {
        "BaseCell: -5,4095,7\n",
        "BaseCell: 2147483647,-2147483648\n",
        fmt::format("IdleUnits: {0}, {0}, {1}, 4000000000\nKnownUnits: {1}, {0}, {1}\n", unit, own),
        fmt::format("Squads: SquadList\n    Squad: BotSquad\n        Kind: Guard\n        Members: {0}, {1}\n"
                    "        TargetEntity: {0}\n        TargetOffset: 5,-7,0\n    Other:\n",
                    unit, own),
        "RaidCountdown: -2147483648\nSquadTickCountdown: 0\n",
    };
    for (const std::string& text : texts) {
        Manager().LoadState(Own(), Parsed(text));
        const TextNode first = Saved(Manager());
        Manager().LoadState(Own(), first);
        EXPECT_EQ(Saved(Manager()), first) << text;
    }
}

// The bot's own entity exists and would be found by its id, so it has to be refused by name. It is
// placed first in one list and last in the other to show that the units around it are kept.
TEST_F(SavedStateTest, TheManagersOwnEntityIsNeverRestoredAsAUnit) {
    Manager().LoadState(
        Own(), Parsed(fmt::format("IdleUnits: {0}, {1}\nKnownUnits: {1}, {0}\n", Own().ID(), units_[0]->ID())));
    EXPECT_EQ(world_.IdleList(), (std::vector<SimEntity*>{units_[0]}));
    EXPECT_EQ(world_.KnownList(), (std::vector<SimEntity*>{units_[0]}));
}

// With a single yard the random base cell can be no other than its own. The yard added after
// Dispose must not be counted, so the index stays at 1.
TEST(AiSquadManagerTests, DisposedBaseIndexStopsFollowingTheWorld) {
    SquadManagerWorld world;
    SimEntity* yard = world.Unit("yard", Int3Position(2560, 2560, 0));
    EXPECT_EQ(world.Manager().RandomBaseCell(), yard->Location());
    world.Manager().Dispose();
    world.Unit("yard");
    EXPECT_EQ(world.Manager().BaseEntityIndex().Count(), 1);
}

} // namespace AiSquadManagerTests
} // namespace Veltor::Common
