// Area decisions and the charge-timer module: loading decisions and their
// considerations, the ratings by relation and metric, the scan delays, and
// the module's waits, scans, command and saved waits.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/AI/AreaDecision.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManagerConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../../Abilities/PlainAbility.h"
#include "../../Combat/CombatWorld.h"
#include "../BotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiChargeTimerModuleTests {

using Testing::MadeBy;
using Testing::Spot;

std::vector<TextEntry> Text(const std::string& text) { return ParseTextString(text, "rules.yaml", true); }

// Starts from a default-constructed config and loads the text over it, so a field the text leaves
// out keeps its default. Rules that break the config's checks surface here as a thrown
// ContentError, which the bad-rules test relies on.
AiChargeTimerModuleConfig LoadModuleRules(const std::string& text) {
    AiChargeTimerModuleConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, TextNode(SharedText(), Text(text)));
    return config;
}

// The bot carries a charge-timer manager and the module; "caster"s carry
// a ready ability of the command "StormCommand"; "tank"s (value 7,
// 101 hit points) are ground units.
struct ChargeAiWorld {
    // The default rules hold a single decision, matching the command of the "caster" ability, and
    // leave radius, weight and scan steps at their defaults. A test that needs a timer without a
    // decision passes its own text.
    explicit ChargeAiWorld(const std::string& rules = "Decisions:\n"
                                                      "    storm:\n"
                                                      "        CommandName: StormCommand\n"
                                                      "        Consideration@units:\n"
                                                      "            TargetTypes: Ground\n") {
        module = std::make_shared<AiChargeTimerModuleConfig>(LoadModuleRules(rules));
        module->EvaluateDefaultCondition();
        ability = std::make_shared<Testing::PlainAbilityConfig>();
        ability->CommandName = "StormCommand";
        ability->BeginsReady = true;
        ability->EvaluateDefaultConditions();
        // An odd maximum, so that 50 remaining points are not an exact half and the health rating
        // has to round.
        health->HitPoints = 101;
        value->Value = 7;
        // Built last, because the descriptors registered in the lambda take the ability, value and
        // health configs filled in above.
        world = std::make_unique<Testing::BotWorld>(
            std::vector<std::shared_ptr<ComponentConfig>>{Testing::ControllerOf("normal"),
                                                          std::make_shared<ChargeTimerManagerConfig>(), module},
            false, [this](Testing::RulesWorld& w) {
                // A "caster" has no target types, health or value, so it supplies the timer
                // without adding to any rating.
                w.AddDescriptor("caster", {Spotted(), ability});
                w.AddDescriptor("tank", {Spotted(), std::make_shared<MadeBy>([] {
                                             return std::make_unique<Testing::Kinds>(TargetTypeSet{"Ground"});
                                         }),
                                         value, std::make_shared<MadeBy>([this] {
                                             return std::make_unique<Health>(health.get(), nullptr);
                                         })});
            });
    }
    // Queued commands name the bot's entity as their subject, so they are dropped while the world
    // that owns it still stands.
    ~ChargeAiWorld() { world->commands.Issued.clear(); }
    // The inner lambda reads `at` when a component is made, not when the descriptor is registered.
    // One descriptor can therefore place each entity somewhere else, provided `at` is set before
    // the entity is created.
    std::shared_ptr<MadeBy> Spotted() {
        return std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(at); });
    }
    SimEntity* Make(const std::string& kind, PackedCell cell, ParticipantObject* owner) {
        // A cell is 1024 units wide and the added 512 moves to its centre: cell 3,3 becomes
        // 3584,3584. This must come before CreateEntityInWorld, since the position component is
        // made from `at` during creation.
        at = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*owner));
        auto e = world->World().CreateEntityInWorld(kind, values);
        // The world fixture keeps a shared reference, so the raw pointer returned below stays
        // usable after `e` goes out of scope.
        world->w.kept.push_back(e);
        world->w.index->AddOccupant(*e, nullptr);
        return e.get();
    }
    AiChargeTimerModule& Module() { return world->botEntity->Get<AiChargeTimerModule>(); }
    ChargeTimerManager& Manager() { return world->botEntity->Get<ChargeTimerManager>(); }
    // The bot plays the participant the world calls `enemy`. Seen from the bot, entities of
    // `w.enemy` are its own and those of `w.viewer` are hostile.
    ParticipantObject& Bot() { return *world->w.enemy; }
    // Looked up afresh on each call, and null once no timer exists for the command.
    const ChargeTimer* Timer() { return Manager().TimerFor("StormCommand"); }
    // Returns -1 for a timer without an entry, which keeps "not tracked" apart from a tracked
    // timer whose wait is 0.
    int32_t WaitOf(const ChargeTimer* timer) {
        const int32_t* wait = Module().Waits().Find(timer);
        return wait == nullptr ? -1 : *wait;
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) world->World().Tick();
    }
    // The bot decides before the timers tick: a new timer becomes
    // available in its first tick and is considered from the second on.
    void Start() { Tick(2); }
    std::vector<CommandRecord>& Issued() { return world->commands.Issued; }

    std::shared_ptr<AiChargeTimerModuleConfig> module;
    std::shared_ptr<Testing::PlainAbilityConfig> ability;
    std::shared_ptr<HealthConfig> health = std::make_shared<HealthConfig>();
    std::shared_ptr<TypeValueConfig> value = std::make_shared<TypeValueConfig>();
    Int3Position at;
    // Declared last so that it is destroyed first: its entities' Health components hold a plain
    // pointer to `health`, and its descriptors' lambdas hold `this`.
    std::unique_ptr<Testing::BotWorld> world;
};

TEST(AreaDecisionRules, ConsiderationsAreTheEntriesKeyedUpToAnAtAndTheRestKeepsItsDefaults) {
    const AiChargeTimerModuleConfig config = LoadModuleRules("Decisions:\n"
                                                             "    first:\n"
                                                             "        CommandName: Storm\n"
                                                             "        MinimumRating: 300\n"
                                                             "        Consideration@near:\n"
                                                             "            Weight: 5\n"
                                                             "            TargetTypes: Air\n"
                                                             "        Consideration:\n"
                                                             "            Metric: 0\n"
                                                             "        Considerations@other:\n"
                                                             "            Weight: 9\n"
                                                             "    second:\n"
                                                             "        FineRadius: 3\n");
    ASSERT_EQ(config.Decisions.size(), 2u);
    const AreaDecision& first = config.Decisions[0];
    EXPECT_EQ(first.CommandName, "Storm");
    EXPECT_EQ(first.MinimumRating, 300);
    // "Consideration@near" and the bare "Consideration" both count, in text order.
    // "Considerations@other" does not, because the part before the @ must match exactly.
    ASSERT_EQ(first.Considerations.size(), 2u);
    EXPECT_EQ(first.Considerations[0].Weight, 5);
    EXPECT_EQ(first.Considerations[0].TargetTypes, TargetTypeSet{"Air"});
    EXPECT_EQ(first.Considerations[1].Metric, AreaConsideration::HealthMetric);
    EXPECT_EQ(first.Considerations[1].TargetTypes, (TargetTypeSet{"Air", "Ground", "Water"}));
    // The default radius is five cells of 1024 units.
    EXPECT_EQ(first.Considerations[1].Radius, 5120);
    const AreaDecision& second = config.Decisions[1];
    EXPECT_EQ(second.CommandName, AreaDecision::DefaultCommandName);
    EXPECT_EQ(second.FineRadius, 3);
    EXPECT_EQ(second.CoarseRadius, 20);
    EXPECT_TRUE(second.Considerations.empty());
    EXPECT_TRUE(LoadModuleRules("Other: 1\n").Decisions.empty());
}

TEST(AreaDecisionRules, ScanStepsBelowOneReversedDelaysAndRepeatedCommandsDoNotLoad) {
    // Each text breaks one rule: a coarse step of 0, a negative fine step, a minimum delay one
    // above its maximum, and two decisions sharing a command name.
    for (const char* bad : {"    a:\n        CoarseRadius: 0\n", "    a:\n        FineRadius: -2\n",
                            "    a:\n        ScanDelayMin: 10\n        ScanDelayMax: 9\n",
                            "    a:\n        CommandName: X\n    b:\n        CommandName: X\n"}) {
        EXPECT_THROW(LoadModuleRules(std::string("Decisions:\n") + bad), ContentError) << bad;
    }
}

TEST(AreaDecision, RatingsCountTheRelationTheTypesAndTheMetric) {
    ChargeAiWorld c;
    // The bot treats the ally as neutral from here on.
    c.world->w.enemy->SetHostileMask(1);
    SimEntity* enemy = c.Make("tank", PackedCell(3, 3), c.world->w.viewer);
    SimEntity* neutral = c.Make("tank", PackedCell(3, 4), c.world->w.ally);
    SimEntity* own = c.Make("tank", PackedCell(4, 3), c.world->w.enemy);
    SimEntity* caster = c.Make("caster", PackedCell(4, 4), c.world->w.viewer);
    // Only the hostile tank is damaged, so a health rating of 49 shows that relation 1 picked this
    // tank and no other.
    enemy->Get<Health>().SetHitPoints(50);
    struct Case {
        int32_t relation, metric;
        TargetTypeSet types;
        int32_t rating;
    };
    // Relations 2 and 4 each match one undamaged tank. Metric 2 gives a flat 100 per match, metric
    // 1 multiplies by the tank's value, 100 * 7 = 700, and metric 0 scales by remaining health. A
    // type mismatch gives 0 even when the relation fits.
    for (const Case& k : {Case{1, 2, TargetTypeSet{"Ground"}, 100}, Case{1, 2, TargetTypeSet{"Air"}, 0},
                          Case{2, 2, TargetTypeSet{"Ground"}, 100}, Case{4, 2, TargetTypeSet{"Ground"}, 100},
                          Case{1, 1, TargetTypeSet{"Ground"}, 700},
                          // Half of 101 hit points: 100 * 50 / 101, rounded down.
                          Case{1, 0, TargetTypeSet{"Ground"}, 49}, Case{4, 0, TargetTypeSet{"Ground"}, 100}}) {
        AreaDecision decision;
        AreaConsideration consideration;
        consideration.Relation = k.relation;
        consideration.Metric = k.metric;
        consideration.TargetTypes = k.types;
        decision.Considerations = {consideration};
        // The hostile caster has no target types and the last entry is null; both must pass
        // through the rating without adding to it.
        const std::vector<SimEntity*> all{enemy, neutral, own, caster, nullptr};
        EXPECT_EQ(decision.RateEntities(all, c.Bot()), k.rating) << k.relation << " " << k.metric;
    }

    AreaDecision near;
    near.Considerations = {AreaConsideration()};
    // One cell's width. The damaged tank still scores its full 100, so the default metric does not
    // depend on health.
    near.Considerations[0].Radius = 1024;
    const GridMap& map = *c.world->World().Map();
    EXPECT_EQ(near.RateArea(c.world->World(), map.CellCentre(PackedCell(3, 3)), c.Bot()), 100);
    // Cell 0,0 lies outside the playable area: nothing counts there, even
    // within reach of the enemy at 1,1.
    c.Make("tank", PackedCell(1, 1), c.world->w.viewer);
    // The centres of 0,0 and 1,1 are about 1448 units apart, well within 4096, so the zero below
    // comes from the cell and not from the distance.
    near.Considerations[0].Radius = 4096;
    EXPECT_EQ(near.RateArea(c.world->World(), map.CellCentre(PackedCell(0, 0)), c.Bot()), 0);
    // The counterpart to the zero above. The tank at 3,3 is about 2896 units away and in reach as
    // well, hence a lower bound instead of an exact rating.
    EXPECT_GT(near.RateArea(c.world->World(), map.CellCentre(PackedCell(1, 1)), c.Bot()), 0);
}

TEST(AreaDecision, ScanDelaysComeFromTheMinimumToBelowTheMaximum) {
    ChargeAiWorld c;
    AreaDecision decision;
    // Both start beyond the opposite end of the expected range, so the first draw replaces them.
    int32_t low = 1000, high = 0;
    for (int i = 0; i < 400; ++i) {
        const int32_t delay = decision.NextScanDelay(c.world->World());
        low = std::min(low, delay);
        high = std::max(high, delay);
    }
    // The default delays span twelve values, 250 to 261. With 400 draws, missing either end is
    // practically impossible if the values are equally likely, so both bounds can be checked
    // exactly.
    EXPECT_EQ(low, 250);
    EXPECT_EQ(high, 261);
}

TEST(ChargeTimerModule, AReadyTimerIsAimedAtTheBestCellAndThenWaitsTenTicks) {
    ChargeAiWorld c;
    c.Make("caster", PackedCell(2, 2), c.world->w.enemy);
    c.Make("tank", PackedCell(3, 3), c.world->w.viewer);
    c.Start();
    ASSERT_NE(c.Timer(), nullptr);
    ASSERT_TRUE(c.Timer()->IsReady());
    ASSERT_EQ(c.Issued().size(), 1u);
    const CommandRecord& command = c.Issued()[0];
    EXPECT_EQ(command.Name(), "StormCommand");
    // The command is issued in the name of the bot's entity, not of the caster that provides the
    // ability.
    EXPECT_EQ(command.Subject().get(), c.world->botEntity);
    // The fine scan's first cell of the top rating, from the corner 0,0 on.
    EXPECT_EQ(command.Target().Cell(), PackedCell(1, 1));
    EXPECT_FALSE(command.Queued());
    EXPECT_EQ(command.ExtraData(), 0xFFFFFFFFu);
    EXPECT_TRUE(command.Silent());
    // Read right after the tick that issued the command, before any countdown, so the wait is
    // still whole.
    EXPECT_EQ(c.WaitOf(c.Timer()), AiChargeTimerModule::CommandWait);
}

TEST(ChargeTimerModule, WithoutADecisionOrAnyRatedSquareNothingIsQueued) {
    // No decision for the timer's command: it keeps a wait of 0.
    ChargeAiWorld none("Decisions:\n    other:\n        CommandName: Quake\n");
    none.Make("caster", PackedCell(2, 2), none.world->w.enemy);
    none.Make("tank", PackedCell(3, 3), none.world->w.viewer);
    // One tick more than Start, to show that the wait stays at 0 and does not run below it.
    none.Tick(3);
    EXPECT_TRUE(none.Issued().empty());
    // 0 and not -1: the timer is tracked although no decision handles its command.
    EXPECT_EQ(none.WaitOf(none.Timer()), 0);

    // Nothing to rate: every square is below MinimumRating, and the timer
    // waits a scan delay.
    ChargeAiWorld empty;
    empty.Make("caster", PackedCell(2, 2), empty.world->w.enemy);
    empty.Start();
    EXPECT_TRUE(empty.Issued().empty());
    const int32_t wait = empty.WaitOf(empty.Timer());
    EXPECT_GE(wait, 250);
    EXPECT_LE(wait, 261);
    // A wait above zero drops by one per tick.
    empty.Tick();
    EXPECT_EQ(empty.WaitOf(empty.Timer()), wait - 1);
}

TEST(ChargeTimerModule, AVanishedTimerLosesItsWait) {
    ChargeAiWorld c;
    SimEntity* caster = c.Make("caster", PackedCell(2, 2), c.world->w.enemy);
    c.Start();
    // Kept because waits are keyed by the timer's address. It is not used again after the caster
    // is removed.
    const ChargeTimer* timer = c.Timer();
    ASSERT_GE(c.WaitOf(timer), 0);
    c.world->World().RemoveEntity(*caster);
    // The manager drops the timer as soon as its last caster leaves, whereas the module's entry
    // goes only in its next tick.
    ASSERT_EQ(c.Timer(), nullptr);
    c.Tick();
    EXPECT_TRUE(c.Module().Waits().Empty());
}

TEST(ChargeTimerModule, WaitsAreSavedByTimerKeyAndLoadedOutsideReplays) {
    ChargeAiWorld c;
    c.Make("caster", PackedCell(2, 2), c.world->w.enemy);
    c.Start();
    AiChargeTimerModule& module = c.Module();
    // With no tank to aim at, this is a scan delay between 250 and 261, so it cannot be confused
    // with the 77 or 3 loaded below.
    const int32_t wait = c.WaitOf(c.Timer());
    const std::optional<std::vector<TextEntry>> saved = module.SaveState();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ((*saved)[0].Key().View(), AiChargeTimerModule::WaitsKey);
    ASSERT_EQ((*saved)[0].Node().Children().size(), 1u);
    // Saved under the command name, since an address would mean nothing to a later load.
    EXPECT_EQ((*saved)[0].Node().Children()[0].Key().View(), "StormCommand");

    // "Gone" matches no current timer and is skipped, so the count stays at 1. Loading needs the
    // timer to exist already, which is why Start comes first.
    module.LoadState(TextNode(SharedText(), Text("ChargeTimerWaits:\n    StormCommand: 77\n    Gone: 5\n")));
    EXPECT_EQ(c.WaitOf(c.Timer()), 77);
    EXPECT_EQ(module.Waits().Count(), 1u);
    // A plain try block, because the message must also name the faulty entry. ADD_FAILURE is
    // reached only if nothing was thrown.
    try {
        module.LoadState(TextNode(SharedText(), Text("ChargeTimerWaits:\n    StormCommand: soon\n")));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("StormCommand"), std::string::npos) << e.what();
    }
    // The failed load left the earlier value in place.
    EXPECT_EQ(c.WaitOf(c.Timer()), 77);
    // Feeding the saved entries back restores the wait from before the 77, which completes the
    // round trip.
    module.LoadState(TextNode(SharedText(), *saved));
    EXPECT_EQ(c.WaitOf(c.Timer()), wait);

    c.world->commands.Replay = true;
    module.LoadState(TextNode(SharedText(), Text("ChargeTimerWaits:\n    StormCommand: 3\n")));
    // During a replay LoadState leaves the waits alone, so the 3 is not taken over.
    EXPECT_EQ(c.WaitOf(c.Timer()), wait);
}

} // namespace AiChargeTimerModuleTests
} // namespace Veltor::Common
