// The unit builder: its rules text, the decision rhythm and what holds it
// back, requests, the shares, limits and delays of the random choice, the
// rearming hosts of aircraft, and its saved requests.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"
#include "Veltor.Mods.Common/AI/Modules/UnitProductionPause.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include "../../Production/QueueWorld.h"
#include "../BotWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiUnitBuilderTests {

using Testing::ControllerOf;
using Testing::MadeBy;
using Testing::Spot;

// Holds unit production back while the test says so.
class HoldBack final : public Object, public UnitProductionPause {
public:
    bool IsPaused() const override { return paused; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HoldBack>("UnitTestHoldBack").Interface<UnitProductionPause>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool paused = false;
};

// The bot (the enemy) owns a factory whose queue serves "Vehicle", which
// builds "tank", "jeep" and "bike"; "boat" belongs to the "Ship" queue type
// the bot has no queue of, "jet" flies and rearms at "pad".
struct UnitWorld {
    // The kinds and the config must be complete before q.Start(), and tune runs after the values
    // set here, so a case can replace or clear them, but before the default condition is
    // evaluated.
    explicit UnitWorld(const std::function<void(AiUnitBuilderConfig&)>& tune = {}, uint32_t seed = 3) {
        Testing::AddBotClient(commands);
        q.w.commands = &commands;
        q.queueConfig->QueueKind = "Vehicle";
        q.spawnerConfig->ProducedTypes = {"Vehicle"};
        for (const char* name : {"tank", "jeep", "bike"}) Unit(name, "Vehicle", {});
        Unit("boat", "Ship", {});
        auto resupply = std::make_shared<ReloadAtHostConfig>();
        resupply->Hosts = {"pad"};
        Unit("jet", "Vehicle", {std::make_shared<AirMoverConfig>(), resupply});
        q.w.AddDescriptor("pad", {Position()});
        auto config = std::make_shared<AiUnitBuilderConfig>();
        config->QueueTypes = {"Infantry", "Vehicle", "Ship"};
        config->CheckInterval = 5;
        config->UnitShares.Add("tank", 50);
        config->UnitShares.Add("jeep", 50);
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        // The lambda keeps a raw pointer while ownership passes to the entity being built, so
        // holdBack is valid just as long as that entity lives.
        q.playerExtras = {ControllerOf("normal"), config, std::make_shared<MadeBy>([this] {
                              auto pause = std::make_unique<HoldBack>();
                              holdBack = pause.get();
                              return pause;
                          })};
        q.Start();
        // A fixed seed gives the same random order on every run; the choice test passes 1 to 16 to
        // see different ones.
        q.w.World().SeedLocalRandom(seed);
        factory = q.Make("factory", q.w.enemy);
        queue = &factory->Get<ProductionQueue>();
        q.Registry(q.w.enemy).Update();
        // Far above the default minimum of 500, so money holds nothing back unless a test lowers
        // it.
        q.Account(q.w.enemy).SetCash(10000);
        q.Tick();
        // What the world's own tick issued is dropped, so that Run reports just the starts of the
        // ticks it makes itself.
        commands.Issued.clear();
    }
    static std::shared_ptr<MadeBy> Position() {
        return std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(5 * 1024, 5 * 1024, 0)); });
    }
    // Describes a kind that the given queue type can build. The producible config goes in front of
    // those handed in and the position behind them, so a caller passes just what is special to the
    // kind, such as the jet's mover and rearming hosts.
    void Unit(const std::string& name, const std::string& queueType,
              std::vector<std::shared_ptr<ComponentConfig>> more) {
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {queueType};
        producible->BuildDuration = 3;
        more.insert(more.begin(), producible);
        more.push_back(Position());
        q.w.AddDescriptor(name, std::move(more));
    }
    void Own(const std::string& name, int count) {
        for (int i = 0; i < count; ++i) q.Make(name, q.w.enemy);
    }
    SimEntity& OwnEntity() { return *q.w.enemy->ParticipantEntity(); }
    AiUnitBuilder& Builder() { return OwnEntity().Get<AiUnitBuilder>(); }
    BotController& Bot() { return Testing::ActiveBotOn(OwnEntity()); }
    // Runs the builder's ticks and gives the items it started.
    std::vector<std::string> Run(int ticks) {
        // Ticks the builder alone and not the world, so no production time passes between two
        // decisions.
        for (int i = 0; i < ticks; ++i) Builder().Tick(Bot());
        std::vector<std::string> names;
        for (const CommandRecord& c : commands.Issued) {
            EXPECT_EQ(c.Name(), ProductionQueue::StartCommand);
            names.push_back(c.TargetText().value_or(""));
        }
        commands.Issued.clear();
        return names;
    }
    // Members are destroyed in reverse order, so the command list outlives the world; emptying it
    // here lets the records go while the entities still exist.
    ~UnitWorld() { commands.Issued.clear(); }

    // Declared before q because the world holds a pointer to it.
    Testing::IssuedCommands commands;
    Testing::QueueWorld q;
    std::shared_ptr<SimEntity> factory;
    ProductionQueue* queue = nullptr;
    HoldBack* holdBack = nullptr;
};

// A key in the text replaces one field and leaves the others at their defaults. The shares are
// compared as a list, so they must keep the order of the text.
TEST(UnitBuilderRules, MapsAndListsLoadAndTheRestKeepsItsDefaults) {
    const std::vector<TextEntry> entries = ParseTextString("UnitShares:\n"
                                                           "    tank: 60\n"
                                                           "    jeep: 40\n"
                                                           "UnitLimits:\n"
                                                           "    jeep: 3\n"
                                                           "CheckInterval: 3\n",
                                                           "rules.yaml", true);
    AiUnitBuilderConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, TextNode(SharedText(), entries));
    std::vector<std::pair<std::string, int32_t>> shares;
    for (const auto& [name, share] : config.UnitShares) shares.emplace_back(name, share);
    EXPECT_EQ(shares, (std::vector<std::pair<std::string, int32_t>>{{"tank", 60}, {"jeep", 40}}));
    EXPECT_EQ(*config.UnitLimits.Find("jeep"), 3);
    EXPECT_EQ(config.UnitDelays.Count(), 0u);
    EXPECT_EQ(config.QueueTypes.size(), 5u);
    EXPECT_EQ(config.IdleUnitMaximum, -1);
    EXPECT_EQ(config.MinimumCash, 500);
    // The 3 from the text stays in CheckInterval; the floor of 5 is applied when the interval is
    // used.
    EXPECT_EQ(config.EffectiveInterval(), 5);

    const std::vector<TextEntry> bad = ParseTextString("UnitShares:\n    tank: many\n", "rules.yaml", true);
    AiUnitBuilderConfig refused;
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(refused, TextNode(SharedText(), bad)), Error);
}

// With two shares, plenty of cash and no units, a decision starts exactly one item, so the number
// of starts is the number of decisions. Intervals 3 and -4 are raised to 5 and give 60 / 5 = 12,
// while 6 gives 10 and 30 gives 2.
TEST(UnitBuilder, DecisionsComeEveryIntervalOfAtLeastFiveTicks) {
    struct Case {
        int32_t interval;
        int decisions; // in 60 ticks
    };
    for (const Case& c : std::vector<Case>{{3, 12}, {5, 12}, {6, 10}, {30, 2}, {-4, 12}}) {
        UnitWorld world([&](AiUnitBuilderConfig& config) { config.CheckInterval = c.interval; });
        EXPECT_EQ(world.Run(60).size(), static_cast<std::size_t>(c.decisions)) << c.interval;
    }
}

// The limits block at equality: three tanks with a maximum of 3, or four idle units with a maximum
// of 4. Cash of 499 is one below the default minimum. The idle list here holds null pointers, so
// the builder may use its size but not its elements.
TEST(UnitBuilder, NothingIsBuiltWhileHeldBack) {
    struct Case {
        const char* name;
        std::function<void(UnitWorld&)> setUp;
        std::function<void(AiUnitBuilderConfig&)> tune;
    };
    for (const Case& c : std::vector<Case>{
             {"paused", [](UnitWorld& w) { w.holdBack->paused = true; }, {}},
             {"short of cash", [](UnitWorld& w) { w.q.Account(w.q.w.enemy).SetCash(499); }, {}},
             {"at the unit maximum", [](UnitWorld& w) { w.Own("tank", 3); },
              [](AiUnitBuilderConfig& x) { x.UnitMaximum = 3; }},
             {"idle units at their maximum",
              [](UnitWorld& w) { w.Builder().IdleUnitsUpdated(std::vector<std::shared_ptr<SimEntity>>(4)); },
              [](AiUnitBuilderConfig& x) { x.IdleUnitMaximum = 4; }},
             {"no shares", {}, [](AiUnitBuilderConfig& x) { x.UnitShares.Clear(); }},
         }) {
        UnitWorld world(c.tune);
        if (c.setUp) c.setUp(world);
        const int32_t ticks = world.Builder().TickCount();
        EXPECT_TRUE(world.Run(20).empty()) << c.name;
        // Held back before the count: the rhythm waits too.
        if (std::string(c.name) == "paused") {
            EXPECT_EQ(world.Builder().TickCount(), ticks);
        }
    }
    // Below the maximums, and an idle maximum of -1 never blocks.
    UnitWorld world([](AiUnitBuilderConfig& x) { x.UnitMaximum = 3; });
    world.Own("tank", 2);
    world.Builder().IdleUnitsUpdated(std::vector<std::shared_ptr<SimEntity>>(400));
    EXPECT_EQ(world.Run(5).size(), 1u);
}

// One decision handles one request, in the order they came, and the same name may wait more than
// once. The queue boat, bike, boat therefore takes three decisions: drop, build, drop.
TEST(UnitBuilder, RequestsAreBuiltFirstEvenAtTheIdleLimitAndDroppedWhenNothingCanBuildThem) {
    UnitWorld world([](AiUnitBuilderConfig& x) { x.IdleUnitMaximum = 2; });
    AiUnitBuilder& builder = world.Builder();
    builder.IdleUnitsUpdated(std::vector<std::shared_ptr<SimEntity>>(2));
    builder.RequestUnit(world.Bot(), "boat");
    builder.RequestUnit(world.Bot(), "bike");
    builder.RequestUnit(world.Bot(), "boat");
    EXPECT_EQ(builder.RequestedCount(world.Bot(), "boat"), 2);
    EXPECT_EQ(builder.RequestedCount(world.Bot(), "tank"), 0);
    // No queue builds boats: the request goes, nothing is started.
    EXPECT_TRUE(world.Run(5).empty());
    EXPECT_EQ(builder.Requests(), (std::vector<std::string>{"bike", "boat"}));
    // The bike has no share, and the idle limit stops random building.
    EXPECT_EQ(world.Run(5), std::vector<std::string>{"bike"});
    EXPECT_EQ(world.Run(5), std::vector<std::string>{});
    EXPECT_TRUE(builder.Requests().empty());
    // Below the limit the random pick follows the request in the same decision.
    builder.IdleUnitsUpdated({});
    builder.RequestUnit(world.Bot(), "bike");
    const std::vector<std::string> started = world.Run(5);
    // The second start is the random pick, tank or jeep, so just the count and the first name are
    // fixed.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], "bike");
}

// Gathers the choices over sixteen seeds and compares them as a set, so each expected unit must
// turn up at least once and no other unit may.
TEST(UnitBuilderChoice, SharesLimitsAndDelaysDecideTheUnit) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> shares, limits, delays;
        std::vector<std::pair<std::string, int>> owned;
        std::set<std::string> expected; // every choice over the seeds, "" for none
    };
    // With one tank and one jeep each kind makes up 50 percent. Shares of 60 and 80 leave both too
    // low, by 10 and 30, so the shuffle decides. Shares of 10 and 20 leave both too high, by 40
    // and 30, so the jeep wins in every order. A limit of 0 rules a unit out even when none is
    // owned.
    for (const Case& c : std::vector<Case>{
             // No own units: the first shuffled candidate with a share.
             {"no own units", {{"tank", 10}, {"jeep", 10}}, {}, {}, {}, {"tank", "jeep"}},
             {"only one has a share", {{"jeep", 10}}, {}, {}, {}, {"jeep"}},
             // Both below their shares: whichever comes first, though the
             // jeep is further below.
             {"below the share at once",
              {{"tank", 60}, {"jeep", 80}},
              {},
              {},
              {{"tank", 1}, {"jeep", 1}},
              {"tank", "jeep"}},
             // Both above: the smaller error.
             {"smallest excess", {{"tank", 10}, {"jeep", 20}}, {}, {}, {{"tank", 1}, {"jeep", 1}}, {"jeep"}},
             {"limit reached", {{"tank", 10}, {"jeep", 10}}, {{"jeep", 1}}, {}, {{"jeep", 1}}, {"tank"}},
             {"not before its frame", {{"tank", 10}, {"jeep", 10}}, {}, {{"tank", 100000}}, {}, {"jeep"}},
             {"all limited", {{"jeep", 10}}, {{"jeep", 0}}, {}, {}, {""}},
         }) {
        std::set<std::string> chosen;
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            UnitWorld world(
                [&](AiUnitBuilderConfig& x) {
                    // The world starts with 50 for tank and jeep, which would otherwise mix with
                    // the shares of the case.
                    x.UnitShares.Clear();
                    for (const auto& [k, v] : c.shares) x.UnitShares.Add(k, v);
                    for (const auto& [k, v] : c.limits) x.UnitLimits.Add(k, v);
                    for (const auto& [k, v] : c.delays) x.UnitDelays.Add(k, v);
                },
                seed);
            for (const auto& [name, count] : c.owned) world.Own(name, count);
            // Asks for the choice directly, without a builder tick, so the interval and the
            // requests play no part; null means that nothing may be built.
            const EntityDescriptor* unit = world.Builder().ChooseUnitToBuild(*world.queue);
            chosen.insert(unit == nullptr ? std::string() : unit->Name());
        }
        EXPECT_EQ(chosen, c.expected) << c.name;
    }
}

// The number of pads must be greater than the number of jets, not equal to it. The steps give 0 to
// 0 no, 1 to 0 yes, 1 to 1 no, 2 to 1 yes and 2 to 2 no. A tank has no rearming hosts and passes
// without a pad.
TEST(UnitBuilderChoice, AircraftThatRearmAreBuiltOnlyWhileHostsOutnumberThem) {
    UnitWorld world;
    AiUnitBuilder& builder = world.Builder();
    const EntityDescriptor& jet = world.q.Descriptor("jet");
    EXPECT_TRUE(builder.HostCapacityAllows(world.q.Descriptor("tank")));
    EXPECT_FALSE(builder.HostCapacityAllows(jet)); // no pad
    world.Own("pad", 1);
    EXPECT_TRUE(builder.HostCapacityAllows(jet));
    world.Own("jet", 1);
    EXPECT_FALSE(builder.HostCapacityAllows(jet));
    world.Own("pad", 1);
    EXPECT_TRUE(builder.HostCapacityAllows(jet));
    // If this pad counted, three pads would outnumber the two jets and the last check would fail.
    world.q.Make("pad", world.q.w.ally); // another's pads count for nothing
    world.Own("jet", 1);
    EXPECT_FALSE(builder.HostCapacityAllows(jet));
}

TEST(UnitBuilder, RequestsAndTheIdleCountAreSavedAndLoadedOutsideReplays) {
    UnitWorld world;
    AiUnitBuilder& builder = world.Builder();
    builder.RequestUnit(world.Bot(), "tank");
    builder.RequestUnit(world.Bot(), "jet");
    builder.IdleUnitsUpdated(std::vector<std::shared_ptr<SimEntity>>(3));
    const std::optional<std::vector<TextEntry>> saved = builder.SaveState();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].Key().View(), AiUnitBuilder::RequestsKey);
    EXPECT_EQ((*saved)[1].Key().View(), AiUnitBuilder::IdleCountKey);

    // Uses up the tank request, and the next line resets the idle count, so the load has something
    // to restore in both fields.
    world.Run(5); // one request built
    builder.IdleUnitsUpdated({});
    builder.LoadState(TextNode(SharedText(), *saved));
    EXPECT_EQ(builder.Requests(), (std::vector<std::string>{"tank", "jet"}));
    EXPECT_EQ(builder.IdleUnitCount(), 3);
    EXPECT_EQ(builder.SaveState()->front().Node().Value().View(), (*saved)[0].Node().Value().View());

    // The first entry is valid and the second is not. Every value must be read before a field is
    // set, or the list would already hold the bike when the error is thrown.
    const std::vector<TextEntry> bad = ParseTextString("UnitRequests: bike\nIdleUnitCount: lots\n", "saved.yaml", true);
    try {
        builder.LoadState(TextNode(SharedText(), bad));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("IdleUnitCount"), std::string::npos) << e.what();
    }
    EXPECT_EQ(builder.Requests(), (std::vector<std::string>{"tank", "jet"})); // nothing changed

    // During a replay the load is ignored without an error, even for valid text.
    world.commands.Replay = true;
    builder.LoadState(TextNode(SharedText(), ParseTextString("UnitRequests: bike\n", "saved.yaml", true)));
    EXPECT_EQ(builder.Requests(), (std::vector<std::string>{"tank", "jet"}));
}

} // namespace AiUnitBuilderTests
} // namespace Veltor::Common
