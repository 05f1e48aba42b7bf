// The base-building module and its queue builders: configuration text, the
// rotation and waits, the economy pause, defense cells and saved cells.

#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/AiBaseModule.h"
#include "Veltor.Mods.Common/AI/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiQueueBuilder.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Game/Simulation/OwnerInit.h"
#include "Veltor.Mods.Common/Components/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Components/LocationInit.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../Combat/AttackWorld.h"
#include "../Production/QueueWorld.h"
#include "BotWorld.h"
#include "SquadManagerWorld.h"
#include "TestSupport/MemoryPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

using Testing::BotWorld;
using Testing::ControllerOf;
using Testing::RulesWorld;

// Turns rules text into a typed module config by way of the real parser, type registry and entity
// descriptor. The registry, manifest and creator are members because each Load needs them again,
// and the registry must be filled before the creator is used.
class BaseRulesText : public ::testing::Test {
protected:
    BaseRulesText() {
        RegisterTypes(registry_);
        manifest_ = std::make_unique<ContentManifest>(
            "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
    }
    // Returns a reference into the descriptor held by player_. A second Load replaces that
    // descriptor, so finish with one config before loading the next.
    const AiBaseModuleConfig& Load(std::string_view text) {
        entries_ = ParseTextString(text, "rules/players.yaml", true);
        player_ = EntityDescriptor::FromNode(*creator_, "player", entries_.front().Node());
        return player_->GetConfig<AiBaseModuleConfig>();
    }
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
    std::vector<TextEntry> entries_;
    std::shared_ptr<EntityDescriptor> player_;
};

TEST_F(BaseRulesText, SetsMapsAndNumbersLoadAndTheRestKeepsItsDefaults) {
    const AiBaseModuleConfig& config = Load("Player:\n"
                                            "    AiBaseModule:\n"
                                            "        PowerNames: plant, bigplant\n"
                                            "        ShareByName:\n"
                                            "            silo: 10\n"
                                            "            barracks: 30\n"
                                            "        RallyInterval: 1\n");
    // A std::set compares in sorted order, so the order in which the text lists the names has no
    // effect here.
    EXPECT_EQ(config.PowerNames, (std::set<std::string>{"bigplant", "plant"}));
    std::vector<std::pair<std::string, int32_t>> shares;
    for (const auto& [name, share] : config.ShareByName) shares.emplace_back(name, share);
    // The map, unlike the sets, must keep the order of the text: silo stays ahead of barracks
    // although it sorts after it.
    EXPECT_EQ(shares, (std::vector<std::pair<std::string, int32_t>>{{"silo", 10}, {"barracks", 30}}));
    EXPECT_EQ(config.CapByName.Count(), 0u);
    // The loaded value stays 1. Raising it to 2 is done by the module when it reloads its
    // countdown, not by the loader.
    EXPECT_EQ(config.RallyInterval, 1);
    EXPECT_EQ(config.BuildQueueTypes, (std::set<std::string>{"Building"}));
    EXPECT_EQ(config.DefenseQueueTypes, (std::set<std::string>{"Defense"}));
    EXPECT_EQ(config.WaterTypes, (std::set<std::string>{"Water"}));
    EXPECT_EQ(config.BaseRingOuter, 20);
    EXPECT_EQ(config.FailureLimit, 3);
}

TEST_F(BaseRulesText, ANumberThatDoesNotParseIsAnError) {
    EXPECT_THROW(Load("Player:\n"
                      "    AiBaseModule:\n"
                      "        BusyWait: soon\n"),
                 Error);
}

TEST(RallySweepSteps, TheStackEmptiesByTheEndOfTheCountdown) {
    // 10 entries at countdowns 4, 3, 2, 1 go 3, 3, 2 and 2 at a time.
    std::size_t queued = 10;
    std::vector<int32_t> steps;
    for (int32_t countdown : {4, 3, 2, 1}) {
        // Each step is the remaining count divided by the countdown, rounded up: 10/4 gives 3, 7/3
        // gives 3, 4/2 gives 2 and 2/1 gives 2. At countdown 1 everything left goes, which is what
        // guarantees an empty stack.
        const int32_t n = AiBaseModule::RallyStepCount(queued, countdown);
        steps.push_back(n);
        queued -= static_cast<std::size_t>(n);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{3, 3, 2, 2}));
    EXPECT_EQ(queued, 0u);
    EXPECT_EQ(AiBaseModule::RallyStepCount(0, 5), 0);
}

TEST(PowerReserve, HeldBetweenFloorAndCeilingWithTheFloorWinning) {
    struct Case {
        int32_t floor, ceiling, step, stepSize, buildings, expected;
    };
    // The expected value is the floor plus one step per full group of stepSize buildings, cut to
    // the ceiling and then raised to the floor. For the first row 9/4 is 2 groups, so 10 + 2 * 5 =
    // 20; for the second 10 + 25 * 5 = 135 is cut to 50. The order of the two limits matters in
    // the fourth row, where 90 is cut to 20 and then raised to 40.
    for (const Case& c : std::vector<Case>{
             {10, 50, 5, 4, 9, 20},   // two steps
             {10, 50, 5, 4, 100, 50}, // held at the ceiling
             {10, 50, 5, 0, 3, 25},   // step size taken as 1
             {40, 20, 5, 1, 10, 40},  // floor above ceiling: the floor
             {10, 50, -5, 1, 10, 10}, // never below the floor
         }) {
        AiBaseModuleConfig config;
        config.PowerReserveFloor = c.floor;
        config.PowerReserveCeiling = c.ceiling;
        config.PowerReserveStep = c.step;
        config.PowerReserveStepSize = c.stepSize;
        EXPECT_EQ(AiQueueBuilder::ReserveFor(config, c.buildings), c.expected)
            << c.floor << " " << c.ceiling << " " << c.step << " " << c.stepSize << " " << c.buildings;
    }
}

TEST(Shares, ANameFitsWhileItsCountStaysWithinItsPercent) {
    struct Case {
        int32_t count, share, buildings;
        bool allowed;
    };
    // The count may equal its percentage but not pass it: 10 percent of 20 buildings is 2, so 2
    // fits and 3 does not. A zero count fits even with no buildings at all. In the last row
    // 2,000,000,000 times 100 is beyond 32 bits, so the comparison needs wider arithmetic.
    for (const Case& c : std::vector<Case>{
             {2, 10, 20, true}, {3, 10, 20, false}, {0, 0, 0, true}, {1, 0, 20, false},
             {2'000'000'000, 100, 2'000'000'000, true}, // no overflow
         })
        EXPECT_EQ(AiQueueBuilder::ShareAllows(c.count, c.share, c.buildings), c.allowed) << c.count << " " << c.share;
}

// The bot's entity carries the base module; "refinery", "plant", "yard"
// and "factory" are plain named kinds, "rifle" is armed and "hall" has a
// footprint.
struct BaseWorld {
    // The optional tune callback adjusts the module's config before the world is built; the last
    // argument registers the kinds that the tests later create by name.
    explicit BaseWorld(const std::function<void(AiBaseModuleConfig&)>& tune = {})
        : bot(Configs(tune), false, [](RulesWorld& w) {
              for (const char* name : {"refinery", "plant", "yard", "factory"})
                  Testing::AddArmedKind(w, name, Int3Position(2048, 2048, 0), {});
              Testing::AddArmedKind(w, "rifle", Int3Position(5120, 5120, 0), {Testing::FireAt()});
              Testing::AddArmedKind(w, "hall", Int3Position(2048, 2048, 0),
                                    {std::make_shared<FootprintComponentConfig>()});
          }) {}

    static std::vector<std::shared_ptr<ComponentConfig>> Configs(const std::function<void(AiBaseModuleConfig&)>& tune) {
        auto config = std::make_shared<AiBaseModuleConfig>();
        config->EconomyNames = {"refinery"};
        config->PowerNames = {"plant"};
        config->AnchorNames = {"yard"};
        config->UnitFactoryNames = {"factory"};
        // Runs after the default names are filled in, so a test can replace or clear any of them,
        // and before the condition is evaluated, so that step sees the final config.
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        return {ControllerOf("normal"), std::move(config)};
    }
    AiBaseModule& Module() { return bot.botEntity->Get<AiBaseModule>(); }
    // Relies on the "normal" controller from Configs being the active one; Active() yields null
    // when no controller matches the participant's type.
    BotController& Bot() { return *bot.Active(); }
    SimEntity* Own(const std::string& kind) { return Make(kind, bot.w.enemy); }
    // Owned from the start, so that the module's indexes see it enter.
    SimEntity* Make(const std::string& kind, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<LocationInit>(PackedCell(2, 2)));
        auto e = bot.World().CreateEntityInWorld(kind, inits);
        // Keeps a shared reference in the world, so the raw pointer returned here stays valid for
        // as long as the test uses it.
        bot.w.kept.push_back(e);
        return e.get();
    }

    BotWorld bot;
};

TEST(BaseModule, BuildersFollowTheQueueTypesAndOneWithoutQueuesIsStillTicked) {
    BaseWorld world([](AiBaseModuleConfig& c) { c.BuildQueueTypes = {"Building", "Wall"}; });
    AiBaseModule& module = world.Module();
    // Two build queue types and the default defense type make three builders. Build types come
    // first in the set's sorted order, then the defense types.
    ASSERT_EQ(module.Builders().size(), 3u);
    EXPECT_EQ(module.Builders()[0]->QueueType(), "Building");
    EXPECT_EQ(module.Builders()[1]->QueueType(), "Wall");
    EXPECT_EQ(module.Builders()[2]->QueueType(), "Defense");
    module.Tick(world.Bot());
    EXPECT_EQ(module.CurrentBuilder(), 0);
    // Its decision found no active queue: the idle wait plus a jitter below 10.
    const int32_t wait = module.Builders()[0]->WaitTicks();
    EXPECT_GE(wait, 125);
    EXPECT_LE(wait, 134);
    // The second builder did not take an idle wait in the same tick: its counter shows -1 rather
    // than 125 or more, so only the first builder's decision set a new wait.
    EXPECT_EQ(module.Builders()[1]->WaitTicks(), -1);
}

TEST(BaseModule, WithoutQueueTypesThereAreNoBuildersAndTicksStillRun) {
    BaseWorld world([](AiBaseModuleConfig& c) {
        // Both sets have defaults, so both must be cleared to leave the module with no builder at
        // all.
        c.BuildQueueTypes.clear();
        c.DefenseQueueTypes.clear();
        c.RallyInterval = 1;
    });
    AiBaseModule& module = world.Module();
    EXPECT_TRUE(module.Builders().empty());
    // A countdown of 1 runs out on the very next tick, which makes the reload visible at once.
    module.SetRallyCountdown(1);
    module.Tick(world.Bot());
    // An interval of 1 is taken as 2.
    EXPECT_EQ(module.RallyCountdown(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(module.Tick(world.Bot()));
}

TEST(BaseModule, UnitProductionWaitsOnlyForAMissingEconomyWithPowerAndAnchor) {
    struct Case {
        bool economyNamed;
        std::vector<std::string> owned;
        bool paused;
    };
    // Production pauses when economy names are configured, a power building and an anchor are
    // owned, and the economy count is below its minimum. One refinery meets the minimum in the
    // fifth row, but owning a factory as well raises the minimum, so the same single refinery is
    // too few in the last.
    for (const Case& c : std::vector<Case>{
             {false, {"plant", "yard"}, false},
             {true, {"plant", "yard"}, true},
             {true, {"yard"}, false},                     // no power building
             {true, {"plant"}, false},                    // no anchor
             {true, {"plant", "yard", "refinery"}, false}, // minimum 1 met
             {true, {"plant", "yard", "refinery", "factory"}, true}, // a unit factory raises it
         }) {
        BaseWorld world([&](AiBaseModuleConfig& config) {
            if (!c.economyNamed) config.EconomyNames.clear();
        });
        // Every case has a fresh world, so the module counts just the entities listed in that row.
        for (const std::string& kind : c.owned) world.Own(kind);
        EXPECT_EQ(world.Module().IsPaused(), c.paused) << c.economyNamed << " " << c.owned.size();
    }
}

TEST(BaseModule, OnlyAnArmedEnemyHittingABuildingMovesTheDefenseCell) {
    BaseWorld world;
    RulesWorld& w = world.bot.w;
    SimEntity* hall = world.Own("hall");
    SimEntity* plant = world.Own("plant");
    SimEntity* enemyRifle = world.Make("rifle", w.viewer);
    SimEntity* enemyPlant = world.Make("plant", w.viewer);
    SimEntity* ownRifle = world.Own("rifle");
    // Reports one hit to the module and returns the defense cell that results. The cell carries
    // over from call to call, so the one hit that moves it has to come last; an earlier move would
    // make the following checks for zero fail.
    auto attack = [&](SimEntity& victim, SimEntity* attacker) {
        DamageEvent damage;
        damage.Attacker = attacker;
        world.Module().OnAttacked(world.Bot(), victim, damage);
        return world.Module().DefenseCell();
    };
    EXPECT_EQ(attack(*hall, nullptr), PackedCell::Zero);
    EXPECT_EQ(attack(*hall, ownRifle), PackedCell::Zero);
    EXPECT_EQ(attack(*hall, enemyPlant), PackedCell::Zero); // unarmed
    // The attacker is the same armed enemy as in the last check; the plant differs from the hall
    // in having no footprint, and that alone keeps the cell unchanged.
    EXPECT_EQ(attack(*plant, enemyRifle), PackedCell::Zero); // no building
    // The cell is the attacker's, not the victim's: the rifle kind stands at 5120, 5120, which is
    // cell (5, 5), while the hall's 2048, 2048 would give (2, 2).
    EXPECT_EQ(attack(*hall, enemyRifle), PackedCell(5, 5));
}

TEST(BaseModule, CellsAreSavedWhileEnabledAndLoadedOutsideReplays) {
    BaseWorld world;
    AiBaseModule& module = world.Module();
    module.BaseCellChanged(PackedCell(3, 4));
    module.DefenseCellChanged(PackedCell(7, 8));
    const std::optional<std::vector<TextEntry>> saved = module.SaveState();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 2u);
    // The order of the entries is checked too: the base cell first, the defense cell second.
    EXPECT_EQ((*saved)[0].Key().View(), SavedBaseCellKey);
    EXPECT_EQ((*saved)[1].Key().View(), AiBaseModule::DefenseCellKey);

    // Both cells are reset first, so the values read after loading can only have come from the
    // saved entries.
    module.BaseCellChanged(PackedCell::Zero);
    module.DefenseCellChanged(PackedCell::Zero);
    TextNode node(SharedText(), *saved);
    module.LoadState(node);
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));
    EXPECT_EQ(module.DefenseCell(), PackedCell(7, 8));

    // Text that is not a cell must raise an error whose message names the key, and the failed load
    // must leave the earlier defense cell (7, 8) in place.
    const std::vector<TextEntry> bad = ParseTextString("DefenseCell: nowhere\n", "saved.yaml", true);
    try {
        module.LoadState(TextNode(SharedText(), bad));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("DefenseCell"), std::string::npos) << e.what();
    }
    EXPECT_EQ(module.DefenseCell(), PackedCell(7, 8));

    // In a replay LoadState ignores the entries, so the well-formed cell 1,1 does not replace (3,
    // 4).
    world.bot.commands.Replay = true;
    module.LoadState(TextNode(SharedText(), ParseTextString("BaseCell: 1,1\n", "saved.yaml", true)));
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));
}

} // namespace
} // namespace Veltor::Common

namespace Veltor::Common {
namespace {

// The queue world's players carry a bot controller and the base module; the
// bot (the enemy) gets a factory whose queue serves the "Building" type,
// where "silo" (price 100, 5 frames) is the only building.
struct BuilderWorld {
    // The session client, the queue and building rules and the player's extra configs are all set
    // before q.Start(), which builds the world from them. The factory, its queue and the cash need
    // the running world and follow after it.
    explicit BuilderWorld(const std::function<void(AiBaseModuleConfig&)>& tune = {}) {
        SessionClient client;
        client.Index = 0;
        client.Bot = "normal";
        client.Slot = "Multi2";
        client.BotControllerIndex = 7;
        commands.Setup.Clients.push_back(client);
        q.w.commands = &commands;
        q.queueConfig->QueueKind = "Building";
        q.spawnerConfig->ProducedTypes = {"Building"};
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"Building"};
        producible->BuildDuration = 5;
        auto price = std::make_shared<PriceConfig>();
        price->Cost = 100;
        q.w.AddDescriptor("silo", {producible, price, std::make_shared<StructureConfig>()});
        auto config = std::make_shared<AiBaseModuleConfig>();
        // With no defense types there is exactly one builder, which is what Builder() relies on
        // when it takes the front one.
        config->DefenseQueueTypes.clear();
        config->ShareByName.Add("silo", 100);
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        q.playerExtras = {ControllerOf("normal"), config};
        q.Start();
        // A fixed seed makes the wait jitter the same on each run.
        q.w.World().SeedLocalRandom(3);
        factory = q.Make("factory", q.w.enemy);
        queue = &factory->Get<ProductionQueue>();
        q.Registry(q.w.enemy).Update();
        // Far more than the silo's price of 100, so that cash does not hold back a start unless a
        // test lowers it.
        q.Account(q.w.enemy).SetCash(10000);
        // The queue turns active on its first tick.
        // The bot decided in that tick as well: it decides again on the
        // test's first tick.
        q.Tick();
        // Drops whatever the bot issued during the setup tick, so the tests see only the commands
        // of their own ticks.
        commands.Issued.clear();
        Builder().SetWaitTicks(0);
    }
    // Delivers a start command straight to the factory. Commands from the module are only recorded
    // in commands.Issued and do not reach the queue, so a test that needs an item in production
    // has to order it here.
    void Order(const std::string& name) {
        CommandRecord record = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), factory, false);
        record.SetTargetText(name);
        record.SetExtraData(1);
        factory->DeliverCommand(record);
    }
    // The records can hold the factory as their subject. As commands is declared before q, it is
    // destroyed after the world, so the records are let go here while the world still exists.
    ~BuilderWorld() { commands.Issued.clear(); }
    SimEntity& Own() { return *q.w.enemy->ParticipantEntity(); }
    AiBaseModule& Module() { return Own().Get<AiBaseModule>(); }
    BotController& Bot() {
        for (BotController& c : Own().All<BotController>())
            if (c.IsActive()) return c;
        throw InvalidOperationError("no active bot");
    }
    AiQueueBuilder& Builder() { return *Module().Builders().front(); }
    // Returns the recorded commands as "name:target" and empties the record, so each call reports
    // only what was issued since the one before.
    std::vector<std::string> Issued() {
        std::vector<std::string> names;
        for (const CommandRecord& c : commands.Issued) names.push_back(c.Name() + ":" + c.TargetText().value_or(""));
        commands.Issued.clear();
        return names;
    }

    // Declared ahead of q because the world keeps a pointer to it and must be destroyed first.
    Testing::IssuedCommands commands;
    Testing::QueueWorld q;
    std::shared_ptr<SimEntity> factory;
    ProductionQueue* queue = nullptr;
};

TEST(QueueBuilder, AnIdleQueueIsGivenItsShareAndABusyOneKeepsTheShortWait) {
    BuilderWorld world;
    AiBaseModule& module = world.Module();
    module.Tick(world.Bot());
    // The silo's share is 100 percent and the queue is idle, so the first decision starts it.
    EXPECT_EQ(world.Issued(), std::vector<std::string>{"StartProduction:silo"});
    // Active: the busy wait plus a jitter below 10.
    EXPECT_GE(world.Builder().WaitTicks(), 25);
    EXPECT_LE(world.Builder().WaitTicks(), 34);

    world.Order("silo");
    ASSERT_NE(world.queue->HeadItem(), nullptr);
    // A wait of 1 runs out on the next tick, so the builder decides again without the test ticking
    // through the 25 or more it had just been given.
    world.Builder().SetWaitTicks(1);
    module.Tick(world.Bot());
    // The head is still being built: nothing new, and still the short wait.
    EXPECT_TRUE(world.Issued().empty());
    EXPECT_GE(world.Builder().WaitTicks(), 25);
    EXPECT_LE(world.Builder().WaitTicks(), 34);
    // The count comes from the queue's contents: the one silo ordered above, with none added by
    // the second decision.
    EXPECT_EQ(module.ProducingCountOf("silo"), 1);
}

TEST(QueueBuilder, NothingStartsBelowTheCashFloorOrWithoutAShare) {
    // Each pass removes one condition only. The poor bot keeps its share but has 499 in cash; the
    // other keeps its 10000 but has no share entry left.
    for (bool poor : {true, false}) {
        BuilderWorld world([&](AiBaseModuleConfig& c) {
            if (!poor) c.ShareByName.Clear();
        });
        if (poor) world.q.Account(world.q.w.enemy).SetCash(499);
        world.Module().Tick(world.Bot());
        EXPECT_TRUE(world.Issued().empty()) << poor;
        // Nothing was put in production, so the builder takes the long idle wait of at least 125
        // instead of the busy one that starts at 25.
        EXPECT_GE(world.Builder().WaitTicks(), 125) << poor;
    }
}

TEST(QueueBuilder, PlacementsThatFailInARowCancelAndThenStopNewStarts) {
    BuilderWorld world;
    world.Order("silo");
    // Eight ticks are enough to finish a silo that takes 5 frames; the assertions below make sure
    // it is complete and still at the head.
    world.q.Tick(8);
    ASSERT_NE(world.queue->HeadItem(), nullptr);
    ASSERT_TRUE(world.queue->HeadItem()->Finished());
    world.commands.Issued.clear();
    AiQueueBuilder& builder = world.Builder();
    // The silo has no footprint, so no site is ever found.
    for (int32_t failures = 1; failures <= 3; ++failures) {
        // Calls the queue step directly, so no wait lies between the attempts. The cancel is
        // recorded but not delivered, so the finished silo stays at the head and its placement
        // fails again on the next pass, up to the default limit of 3.
        EXPECT_TRUE(builder.TickQueue(world.Bot(), *world.queue));
        EXPECT_EQ(world.Issued(), std::vector<std::string>{"CancelProduction:silo"});
        EXPECT_EQ(builder.FailureCount(), failures);
    }
    // Empties the queue, so that the next step finds it idle and only the failure count can keep a
    // new start back.
    world.queue->RefundAll();
    // At the limit an idle queue counts as busy but nothing starts.
    EXPECT_TRUE(builder.TickQueue(world.Bot(), *world.queue));
    EXPECT_TRUE(world.Issued().empty());
}

} // namespace
} // namespace Veltor::Common
