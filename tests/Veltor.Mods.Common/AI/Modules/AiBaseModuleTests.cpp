// The base-building module and its queue builders: configuration text, the
// rotation and waits, the economy pause, defense cells and saved cells.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiQueueBuilder.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"

#include "../../Combat/AttackWorld.h"
#include "../../Movement/MovementFixtures.h"
#include "../../Placement/PlacementFixture.h"
#include "../../Production/QueueWorld.h"
#include "../BaseBuilderWorld.h"
#include "../BotWorld.h"
#include "../SquadManagerWorld.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

using Testing::BuilderWorld;
using Testing::BuildingType;
using Testing::Halls;
using Testing::PlaceAt;
using Testing::Supply;

namespace AiBaseModuleTests {

using Testing::BotWorld;
using Testing::ControllerOf;
using Testing::RulesWorld;

// Loads the base module's configuration from descriptor text. Load returns a reference into the
// descriptor held by player_, so a second Load in the same test replaces that descriptor and the
// earlier reference must not be used again.
class BaseRulesText : public ::testing::Test {
protected:
    BaseRulesText() {
        Common::RegisterTypes(registry_);
        manifest_ = std::make_unique<ContentManifest>(
            "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
    }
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
    EXPECT_EQ(config.PowerNames, (std::set<std::string>{"bigplant", "plant"}));
    // The shares are copied into a vector to check their order as well: the map keeps "silo"
    // before "barracks" as written, where a sorted map would turn them round.
    std::vector<std::pair<std::string, int32_t>> shares;
    for (const auto& [name, share] : config.ShareByName) shares.emplace_back(name, share);
    EXPECT_EQ(shares, (std::vector<std::pair<std::string, int32_t>>{{"silo", 10}, {"barracks", 30}}));
    EXPECT_EQ(config.CapByName.Count(), 0u);
    // The value loads as written. Raising an interval of 1 to 2 is left to the module when it
    // restarts its countdown, as the test without queue types shows.
    EXPECT_EQ(config.RallyInterval, 1);
    EXPECT_EQ(config.BuildQueueTypes, (std::set<std::string>{"Building"}));
    EXPECT_EQ(config.DefenseQueueTypes, (std::set<std::string>{"Defense"}));
    EXPECT_EQ(config.WaterTypes, (std::set<std::string>{"Water"}));
    EXPECT_EQ(config.BaseRingOuter, 20);
    EXPECT_EQ(config.FailureLimit, 3);
}

// Text that is no number has to stop the load with an Error; it must not fall back silently to the
// field's default.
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
        const int32_t n = AiBaseModule::RallyStepCount(queued, countdown);
        steps.push_back(n);
        // The count is unsigned, so a step larger than the rest would wrap to a huge number and
        // fail the check for 0 below. The steps are the rest divided by the countdown, rounded up:
        // 10/4 gives 3, 7/3 gives 3, 4/2 gives 2 and 2/1 gives 2.
        queued -= static_cast<std::size_t>(n);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{3, 3, 2, 2}));
    EXPECT_EQ(queued, 0u);
    EXPECT_EQ(AiBaseModule::RallyStepCount(0, 5), 0);
}

// The expected reserve is floor + step * (buildings / stepSize) with whole division, then held by
// the ceiling and last by the floor. The first case gives 10 + 5 * (9 / 4) = 20 and the second 10
// + 5 * 25 = 135, cut to 50. In the fourth, 40 + 50 = 90 is cut to the ceiling 20 and then lifted
// to the floor 40, so the order of the two limits matters.
TEST(PowerReserve, HeldBetweenFloorAndCeilingWithTheFloorWinning) {
    struct Case {
        int32_t floor, ceiling, step, stepSize, buildings, expected;
    };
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

// A name fits when count * 100 <= share * buildings. With a share of 10 and 20 buildings the right
// side is 200, so a count of 2 just fits and 3 does not. With no buildings a count of 0 still
// fits. The last case compares 200,000,000,000 on both sides, which needs 64-bit products.
TEST(Shares, ANameFitsWhileItsCountStaysWithinItsPercent) {
    struct Case {
        int32_t count, share, buildings;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{
             {2, 10, 20, true},
             {3, 10, 20, false},
             {0, 0, 0, true},
             {1, 0, 20, false},
             {2'000'000'000, 100, 2'000'000'000, true}, // no overflow
         })
        EXPECT_EQ(AiQueueBuilder::ShareAllows(c.count, c.share, c.buildings), c.allowed) << c.count << " " << c.share;
}

// The bot's entity carries the base module; "refinery", "plant", "yard"
// and "factory" are plain named kinds, "rifle" is armed and "hall" has a
// footprint.
struct BaseWorld {
    // The kinds are described in the callback because BotWorld starts its world right after
    // calling it and then builds the bot's entity.
    explicit BaseWorld(const std::function<void(AiBaseModuleConfig&)>& tune = {})
        : bot(Configs(tune), false, [](RulesWorld& w) {
              for (const char* name : {"refinery", "plant", "yard", "factory"})
                  Testing::AddArmedKind(w, name, Int3Position(2048, 2048, 0), {});
              // The rifle's position lies in cell (5, 5) and that of the other kinds in (2, 2), at
              // 1024 units a cell. The defense cell test needs the two to differ to tell the
              // attacker's cell from the victim's.
              Testing::AddArmedKind(w, "rifle", Int3Position(5120, 5120, 0), {Testing::FireAt()});
              Testing::AddArmedKind(w, "hall", Int3Position(2048, 2048, 0),
                                    {std::make_shared<FootprintComponentConfig>()});
          }) {}

    // Builds the configurations of the bot's participant entity. The tuning runs after the default
    // names are set, so a test can clear or replace them, and before the condition is evaluated.
    static std::vector<std::shared_ptr<ComponentConfig>> Configs(const std::function<void(AiBaseModuleConfig&)>& tune) {
        auto config = std::make_shared<AiBaseModuleConfig>();
        config->EconomyNames = {"refinery"};
        config->PowerNames = {"plant"};
        config->AnchorNames = {"yard"};
        config->UnitFactoryNames = {"factory"};
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        return {ControllerOf("normal"), std::move(config)};
    }
    AiBaseModule& Module() { return bot.botEntity->Get<AiBaseModule>(); }
    BotController& Bot() { return *bot.Active(); }
    SimEntity* Own(const std::string& kind) { return Make(kind, bot.w.enemy); }
    // Owned from the start, so that the module's indexes see it enter.
    SimEntity* Make(const std::string& kind, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<LocationInit>(PackedCell(2, 2)));
        auto e = bot.World().CreateEntityInWorld(kind, inits);
        // The world's list of kept entities shares ownership, which is what keeps the returned raw
        // pointer valid for the test.
        bot.w.kept.push_back(e);
        return e.get();
    }

    BotWorld bot;
};

TEST(BaseModule, BuildersFollowTheQueueTypesAndOneWithoutQueuesIsStillTicked) {
    BaseWorld world([](AiBaseModuleConfig& c) { c.BuildQueueTypes = {"Building", "Wall"}; });
    AiBaseModule& module = world.Module();
    ASSERT_EQ(module.Builders().size(), 3u);
    // The queue types are a sorted set, so "Building" precedes "Wall" whatever order they are
    // given in. The defense queue types, here the default "Defense", come after the build types.
    EXPECT_EQ(module.Builders()[0]->QueueType(), "Building");
    EXPECT_EQ(module.Builders()[1]->QueueType(), "Wall");
    EXPECT_EQ(module.Builders()[2]->QueueType(), "Defense");
    module.Tick(world.Bot());
    EXPECT_EQ(module.CurrentBuilder(), 0);
    // Its decision found no active queue: the idle wait plus a jitter below 10.
    const int32_t wait = module.Builders()[0]->WaitTicks();
    EXPECT_GE(wait, 125);
    EXPECT_LE(wait, 134);
    // One module tick gives the turn to a single builder. The second has made no decision yet, or
    // its wait would be at least the short one of 25 ticks.
    EXPECT_EQ(module.Builders()[1]->WaitTicks(), -1);
}

TEST(BaseModule, WithoutQueueTypesThereAreNoBuildersAndTicksStillRun) {
    BaseWorld world([](AiBaseModuleConfig& c) {
        c.BuildQueueTypes.clear();
        c.DefenseQueueTypes.clear();
        c.RallyInterval = 1;
    });
    AiBaseModule& module = world.Module();
    EXPECT_TRUE(module.Builders().empty());
    // A countdown of 1 runs out in the very next tick, so that tick also restarts it from the
    // configured interval.
    module.SetRallyCountdown(1);
    module.Tick(world.Bot());
    // An interval of 1 is taken as 2.
    EXPECT_EQ(module.RallyCountdown(), 2);
    // With an empty builder list there is no turn to pass on, and the tick must cope with that
    // however often it runs.
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(module.Tick(world.Bot()));
}

// Unit production pauses when economy names are configured, a power building and an anchor stand,
// and fewer economy buildings stand than the minimum. One refinery meets the minimum of 1, but
// with a factory standing the same single refinery is too few. Lacking power or an anchor, the bot
// does not wait, even with no refinery.
TEST(BaseModule, UnitProductionWaitsOnlyForAMissingEconomyWithPowerAndAnchor) {
    struct Case {
        bool economyNamed;
        std::vector<std::string> owned;
        bool paused;
    };
    for (const Case& c : std::vector<Case>{
             {false, {"plant", "yard"}, false},
             {true, {"plant", "yard"}, true},
             {true, {"yard"}, false},                                // no power building
             {true, {"plant"}, false},                               // no anchor
             {true, {"plant", "yard", "refinery"}, false},           // minimum 1 met
             {true, {"plant", "yard", "refinery", "factory"}, true}, // a unit factory raises it
         }) {
        // A new world is built for each case, since the buildings of an earlier one would still
        // count in the module's indexes. No tick is needed before IsPaused, as those indexes
        // follow entities when they enter.
        BaseWorld world([&](AiBaseModuleConfig& config) {
            if (!c.economyNamed) config.EconomyNames.clear();
        });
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
    // Hands the module a damage event directly, with no weapon fired, and returns the defense cell
    // afterwards. The cell carries over from call to call, so the attacks that must leave it at
    // zero come first and the one that moves it comes last.
    auto attack = [&](SimEntity& victim, SimEntity* attacker) {
        DamageEvent damage;
        damage.Attacker = attacker;
        world.Module().OnAttacked(world.Bot(), victim, damage);
        return world.Module().DefenseCell();
    };
    EXPECT_EQ(attack(*hall, nullptr), PackedCell::Zero);
    EXPECT_EQ(attack(*hall, ownRifle), PackedCell::Zero);
    EXPECT_EQ(attack(*hall, enemyPlant), PackedCell::Zero);  // unarmed
    EXPECT_EQ(attack(*plant, enemyRifle), PackedCell::Zero); // no building
    // The new cell is where the attacker stands, 5120 / 1024 = 5 on both axes, and not the hall's
    // cell (2, 2).
    EXPECT_EQ(attack(*hall, enemyRifle), PackedCell(5, 5));
}

TEST(BaseModule, CellsAreSavedWhileEnabledAndLoadedOutsideReplays) {
    BaseWorld world;
    AiBaseModule& module = world.Module();
    module.BaseCellChanged(PackedCell(3, 4));
    module.DefenseCellChanged(PackedCell(7, 8));
    const std::optional<std::vector<TextEntry>> saved = module.SaveState();
    // The following lines dereference the optional, so the test has to stop here when nothing was
    // saved.
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].Key().View(), SavedBaseCellKey);
    EXPECT_EQ((*saved)[1].Key().View(), AiBaseModule::DefenseCellKey);

    // Both cells are cleared first, so that the values found after the load can only have come
    // from the saved node.
    module.BaseCellChanged(PackedCell::Zero);
    module.DefenseCellChanged(PackedCell::Zero);
    TextNode node(SharedText(), *saved);
    module.LoadState(node);
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));
    EXPECT_EQ(module.DefenseCell(), PackedCell(7, 8));

    // A cell that does not parse raises an error naming its key, and the cell held before stays in
    // place: (7, 8) is still there afterwards.
    const std::vector<TextEntry> bad = ParseTextString("DefenseCell: nowhere\n", "saved.yaml", true);
    try {
        module.LoadState(TextNode(SharedText(), bad));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("DefenseCell"), std::string::npos) << e.what();
    }
    EXPECT_EQ(module.DefenseCell(), PackedCell(7, 8));

    // In a replay the load is ignored, so the base cell stays (3, 4) and does not become (1, 1).
    // This step comes last because the flag would make the module ignore the earlier loads too.
    world.bot.commands.Replay = true;
    module.LoadState(TextNode(SharedText(), ParseTextString("BaseCell: 1,1\n", "saved.yaml", true)));
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));
}

} // namespace AiBaseModuleTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace AiBaseModuleTests {

TEST(QueueBuilder, AnIdleQueueIsGivenItsShareAndABusyOneKeepsTheShortWait) {
    BuilderWorld world;
    AiBaseModule& module = world.Module();
    module.Tick(world.Bot());
    EXPECT_EQ(world.Issued(), std::vector<std::string>{"StartProduction:silo"});
    // Active: the busy wait plus a jitter below 10.
    EXPECT_GE(world.Builder().WaitTicks(), 25);
    EXPECT_LE(world.Builder().WaitTicks(), 34);

    world.Order("silo");
    ASSERT_NE(world.queue->HeadItem(), nullptr);
    // A wait of 1 lets the next tick reach a decision at once; otherwise the builder would sit out
    // the 25 to 34 ticks it has just drawn.
    world.Builder().SetWaitTicks(1);
    module.Tick(world.Bot());
    // The head is still being built: nothing new, and still the short wait.
    EXPECT_TRUE(world.Issued().empty());
    EXPECT_GE(world.Builder().WaitTicks(), 25);
    EXPECT_LE(world.Builder().WaitTicks(), 34);
    // The silo under construction is counted as producing although no finished one stands.
    EXPECT_EQ(module.ProducingCountOf("silo"), 1);
}

// Two separate reasons for starting nothing: too little cash, with the shares left as they are,
// and no shares at all, with the cash left as it is. Both end in the long idle wait of at least
// 125 ticks, unlike the 25 or more after a start.
TEST(QueueBuilder, NothingStartsBelowTheCashFloorOrWithoutAShare) {
    for (bool poor : {true, false}) {
        BuilderWorld world([&](AiBaseModuleConfig& c) {
            if (!poor) c.ShareByName.Clear();
        });
        // The cash has to be lowered before the one tick of this test, as the builder decides in
        // it.
        if (poor) world.q.Account(world.q.w.enemy).SetCash(499);
        world.Module().Tick(world.Bot());
        EXPECT_TRUE(world.Issued().empty()) << poor;
        EXPECT_GE(world.Builder().WaitTicks(), 125) << poor;
    }
}

TEST(QueueBuilder, PlacementsThatFailInARowCancelAndThenStopNewStarts) {
    BuilderWorld world;
    world.Order("silo");
    // Eight ticks are enough to finish the silo. The commands recorded so far are then dropped, so
    // that the loop sees what the builder itself issues.
    world.q.Tick(8);
    ASSERT_NE(world.queue->HeadItem(), nullptr);
    ASSERT_TRUE(world.queue->HeadItem()->Finished());
    world.commands.Issued.clear();
    AiQueueBuilder& builder = world.Builder();
    // The silo has no footprint, so no site is ever found.
    for (int32_t failures = 1; failures <= 3; ++failures) {
        // Calling TickQueue directly skips the builder's own waiting. The cancel command is
        // recorded but not carried out, so the same finished silo is still at the head in the next
        // round and fails again, which takes the failure count from 1 to 3.
        EXPECT_TRUE(builder.TickQueue(world.Bot(), *world.queue));
        EXPECT_EQ(world.Issued(), std::vector<std::string>{"CancelProduction:silo"});
        EXPECT_EQ(builder.FailureCount(), failures);
    }
    // Empties the queue by hand, since the recorded cancels did not. The builder now meets an idle
    // queue with its failure count at the limit of 3.
    world.queue->RefundAll();
    // At the limit an idle queue counts as busy but nothing starts.
    EXPECT_TRUE(builder.TickQueue(world.Bot(), *world.queue));
    EXPECT_TRUE(world.Issued().empty());
}

} // namespace AiBaseModuleTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace AiBaseModuleTests {

TEST(PlacementFacing, TheDirectionToTheTargetInArcSineForm) {
    // The engine's arc sine, not the exact one: a right angle is a little off.
    const int32_t right = TurnAngle::ArcSin(1024).Angle();
    // The sine of the diagonal in units of 1024: the vector (1024, 1024) is about 1448 long, and
    // 1024 * 1024 / 1448 gives 724.
    const int32_t diagonal = TurnAngle::ArcSin(1024 * 1024 / 1448).Angle();
    struct Case {
        int32_t dx, dy, angle;
    };
    // A full turn is 1024, so the right angle is close to 256 and the diagonal close to 128.
    // (1024, 0) gives about 256 and (-1024, -1024) about 896. Targets with dx 0 give 0 for either
    // sign of dy. In the last case the square of dx is 4 * 10^18, which fits 64 bits but not 32.
    for (const Case& c : std::vector<Case>{
             {0, 0, 0}, // nothing to face, and no division
             {1024, 0, 512 - right},
             {-1024, 0, 512 + right},
             {0, 1024, 0}, // no horizontal part: asin(0)
             {0, -1024, 0},
             {1024, 1024, 512 - diagonal},
             {1024, -1024, diagonal},
             {-1024, 1024, 512 + diagonal},
             {-1024, -1024, 1024 - diagonal},
             {2'000'000'000, 1, 512 - right}, // no overflow
         })
        EXPECT_EQ(AiQueueBuilder::FacingToward(c.dx, c.dy).Angle(), c.angle) << c.dx << " " << c.dy;
}

TEST(PlacementFacing, TheClosestFacingChoosesAndTheFirstOfEqualOnesWins) {
    const std::vector<TurnAngle> four = {TurnAngle(0), TurnAngle(256), TurnAngle(512), TurnAngle(768)};
    struct Case {
        int32_t variants, angle, choice;
    };
    // Index 0 stands for the building itself, so n variants make the facings 0 to n eligible. With
    // one variant, angle 500 may choose between 0 and 256 and takes 256, 244 away, although 512 is
    // far closer. Angle 1000 is 24 from 0 across the wrap but 232 from 768. Angle 640 is 128 from
    // both 512 and 768, and the lower index 2 wins.
    for (const Case& c : std::vector<Case>{
             {3, 250, 1},
             {3, 640, 2},  // 128 from 512 and from 768
             {3, 1000, 0}, // across the wrap
             {1, 500, 1},  // facings past the last variant choose nothing
             {0, 512, 0},
         })
        EXPECT_EQ(AiQueueBuilder::ClosestFacing(four, c.variants, TurnAngle(c.angle)), c.choice)
            << c.variants << " " << c.angle;
}

// Squared distance between two cells, so that a radius can be checked without a root: within 3
// cells means at most 9. The products are formed in 64 bits.
int64_t Squared(PackedCell a, PackedCell b) {
    const int64_t dx = a.X() - b.X(), dy = a.Y() - b.Y();
    return dx * dx + dy * dy;
}

TEST(QueueBuilderSites, TowardATargetTheNearestFreeCellAndTheVariantFacingItWin) {
    BuilderWorld world({}, Halls);
    AiQueueBuilder& builder = world.Builder();
    const EntityDescriptor& hall = world.q.Descriptor("hall");
    const PackedCell centre(10, 10);

    // East: the one-cell variant, right at the ring's edge nearest the target.
    std::optional<AiBuildSite> site = builder.FindSite(hall, centre, PackedCell(18, 10), 2, 6, false);
    ASSERT_TRUE(site.has_value());
    EXPECT_EQ(*site, (AiBuildSite{PackedCell(16, 10), 1}));

    // Taken: the next nearest free cell of the ring.
    PlaceAt(world, "post", PackedCell(16, 10), world.q.w.ally);
    site = builder.FindSite(hall, centre, PackedCell(18, 10), 2, 6, false);
    EXPECT_EQ(site, (AiBuildSite{PackedCell(15, 10), 1}));

    // West: the hall itself, whose 2 x 2 footprint must fit on the map.
    site = builder.FindSite(hall, centre, PackedCell(2, 10), 2, 6, false);
    ASSERT_TRUE(site.has_value());
    EXPECT_EQ(*site, (AiBuildSite{PackedCell(4, 10), 0}));

    // Around the centre itself: any cell the chosen footprint fits on.
    for (int i = 0; i < 10; ++i) {
        site = builder.FindSite(hall, centre, centre, 2, 3, false);
        ASSERT_TRUE(site.has_value());
        EXPECT_LE(Squared(site->Cell, centre), 9);
    }
}

TEST(QueueBuilderSites, ForwardDefenseChancePlacesDefensesTowardTheEnemyOrAtHome) {
    // Chances of 100 and 0 fix the outcome whatever the random draw gives, so the test does not
    // depend on the seed.
    for (int32_t chance : {100, 0}) {
        BuilderWorld world(
            [&](AiBaseModuleConfig& c) {
                c.DefenseNames = {"post"};
                c.ForwardDefenseChance = chance;
                // Both rings end at 2 cells, which gives the squared bound of 4 below. The base
                // cell (5, 5) and the defense cell (18, 18) are so far apart that no site can lie
                // within that bound of both.
                c.BaseRingInner = 1;
                c.BaseRingOuter = 2;
                c.DefenseRingInner = 1;
                c.DefenseRingOuter = 2;
            },
            Halls);
        world.Module().BaseCellChanged(PackedCell(5, 5));
        world.Module().DefenseCellChanged(PackedCell(18, 18));
        world.Order("post");
        world.q.Tick(4);
        ASSERT_NE(world.queue->HeadItem(), nullptr);
        ASSERT_TRUE(world.queue->HeadItem()->Finished());
        world.commands.Issued.clear();
        // The placement command is recorded but not carried out, so the finished post stays at the
        // head of the queue and can be placed again in the next round.
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(world.Builder().TickQueue(world.Bot(), *world.queue));
            ASSERT_EQ(world.commands.Issued.size(), 1u);
            const CommandRecord placed = world.commands.Issued.front();
            world.commands.Issued.clear();
            EXPECT_EQ(placed.Name(), PlacementCommandComponent::SinglePlacementCommand);
            EXPECT_EQ(placed.TargetText(), std::optional<std::string>("post"));
            // value() throws when the command has no target cell, so a placement without one fails
            // the test here.
            const PackedCell at = placed.Target().Cell().value();
            EXPECT_LE(Squared(at, chance == 100 ? PackedCell(18, 18) : PackedCell(5, 5)), 4) << chance;
        }
    }
}

// Ore on one cell of the map.
class OreAt final : public Object, public ResourceLayer {
public:
    explicit OreAt(PackedCell cell) : cell_(cell) {}
    int32_t MaxDensity(std::string_view) const override { return 10; }
    // The methods that would change the field do nothing, so the ore on the one cell stays as it
    // is for the whole test.
    bool CanAddResource(std::string_view, PackedCell, bool) const override { return false; }
    // The given cell reports ore of density 5; other cells report default contents.
    ResourceCellContents ContentsAt(PackedCell cell) const override {
        return cell == cell_ ? ResourceCellContents{"ore", 5} : ResourceCellContents{};
    }
    int32_t AddResource(std::string_view, PackedCell, int32_t) override { return 0; }
    int32_t RemoveResource(std::string_view, PackedCell, int32_t) override { return 0; }
    void ClearResource(PackedCell) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OreAt>("BaseTestOreAt").Interface<ResourceLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
};

TEST(QueueBuilderSites, EconomyBuildingsGoBesideResourcesInTheRing) {
    BuilderWorld world(
        [](AiBaseModuleConfig& c) {
            c.EconomyNames = {"post"};
            c.BaseRingInner = 2;
            c.BaseRingOuter = 6;
        },
        [](Testing::QueueWorld& q) {
            Halls(q);
            // The layer is added while the world is being described, so that it is part of the
            // world entity once the world runs.
            q.w.worldParts.push_back([] { return std::make_unique<OreAt>(PackedCell(14, 10)); });
        });
    world.Module().BaseCellChanged(PackedCell(10, 10));
    // The ore lies 4 cells from the base cell, inside the ring of 2 to 6. Nothing stands on it, so
    // no other site can be closer to the resource.
    const std::optional<AiBuildSite> site =
        world.Builder().ChooseSite(world.q.Descriptor("post"), true, AiQueueBuilder::SiteKind::Economy);
    ASSERT_TRUE(site.has_value());
    // The resource cell is free ground itself.
    EXPECT_EQ(site->Cell, PackedCell(14, 10));
}

TEST(QueueBuilderWater, MissingWaterIsRetestedOnlyOnceMoreProvidersStand) {
    BuilderWorld world(
        [](AiBaseModuleConfig& c) {
            c.NavalFactoryNames = {"dock"};
            // "Rock" is declared to be water here, and the tile function below gives that terrain
            // to the single cell (12, 12).
            c.WaterTypes = {"Rock"};
            c.BaseRingOuter = 3;
            c.BaseRecheckWait = 3;
        },
        [](Testing::QueueWorld& q) {
            Halls(q);
            q.w.cells.tileOf = [](int32_t u, int32_t v) {
                return u == 12 && v == 12 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
            };
            auto provider = std::make_shared<PlacementProviderConfig>();
            provider->EvaluateDefaultCondition();
            BuildingType(q, "yard", {Testing::PlacementWorld::Footprint(), provider});
        });
    AiQueueBuilder& builder = world.Builder();
    // Runs n ticks of the builder alone and returns its water state. The long wait keeps the
    // builder from deciding on a queue meanwhile, and n = 0 just reads the state.
    auto tick = [&](int n) {
        builder.SetWaitTicks(1000);
        for (int i = 0; i < n; ++i) builder.Tick(world.Bot(), {});
        return builder.WaterState();
    };
    // Tested on the world's first tick: no building stands near rock.
    EXPECT_EQ(tick(0), AiQueueBuilder::Water::Missing);
    PlaceAt(world, "post", PackedCell(11, 11), world.q.w.enemy); // near rock, but no provider
    EXPECT_EQ(tick(5), AiQueueBuilder::Water::Missing);
    // The yard is nine cells from the rock on both axes. Its part is to raise the number of
    // providers, which triggers the new test, while the post already stands next to the rock.
    PlaceAt(world, "yard", PackedCell(3, 3), world.q.w.enemy);
    // The recheck waits out its countdown, finds a new provider, and the
    // next tick tests again.
    AiQueueBuilder::Water state = tick(1);
    // The countdown may be at any point when the yard appears, so up to five ticks are allowed in
    // all. The loop stops as soon as the state changes, because one more tick would already run
    // the new test and hide Untested.
    for (int i = 0; i < 4 && state == AiQueueBuilder::Water::Missing; ++i) state = tick(1);
    EXPECT_EQ(state, AiQueueBuilder::Water::Untested);
    EXPECT_EQ(tick(1), AiQueueBuilder::Water::Enough);
    // Once enough water is found, further ticks do not return the state to Untested.
    EXPECT_EQ(tick(10), AiQueueBuilder::Water::Enough);

    // A world given no naval factory names has no reason to look for water, so its builder does
    // not check.
    BuilderWorld dry;
    EXPECT_EQ(dry.Builder().WaterState(), AiQueueBuilder::Water::NoCheck);
}

TEST(QueueBuilderPower, PowerComesFirstWhenItIsLowOrTheChoiceWouldDrainIt) {
    struct Case {
        const char* name;
        int32_t floor;
        int32_t standing;  // supply of the bot's standing generator
        const char* share; // the one shared building
        bool powerNamed;
        std::string chosen;
    };
    // The standing generator supplies 10. A floor of 20 is above that, so power comes first. With
    // a floor of 0, the building of -30 would leave 10 - 30 = -20, so the plant is chosen ahead of
    // it. When no power building is named, the draining building is started all the same.
    for (const Case& c : std::vector<Case>{
             {"enough power", 0, 10, "silo", true, "silo"},
             {"low power", 20, 10, "silo", true, "plant"},
             {"the choice drains it", 0, 10, "drain", true, "plant"},
             {"no power building to build", 0, 10, "drain", false, "drain"},
         }) {
        BuilderWorld world(
            [&](AiBaseModuleConfig& c2) {
                c2.ShareByName.Clear();
                // With a share of 100 the one listed building fits its limit, so the share rule
                // does not affect the choice.
                c2.ShareByName.Add(c.share, 100);
                if (c.powerNamed) c2.PowerNames = {"plant"};
                c2.PowerReserveFloor = c.floor;
                // A ceiling equal to the floor keeps the reserve at exactly that number, however
                // many buildings stand.
                c2.PowerReserveCeiling = c.floor;
            },
            [&](Testing::QueueWorld& q) {
                Halls(q);
                BuildingType(q, "plant", {Testing::PlacementWorld::Footprint(), Supply(50)});
                BuildingType(q, "drain", {Testing::PlacementWorld::Footprint(), Supply(-30)});
                q.w.AddDescriptor("generator", {Testing::PlacementWorld::Footprint(), Supply(c.standing)});
            });
        // The generator has to stand before the module's tick, as the decision made there depends
        // on its supply.
        PlaceAt(world, "generator", PackedCell(3, 3), world.q.w.enemy);
        world.Module().Tick(world.Bot());
        const std::vector<std::string> issued = world.Issued();
        ASSERT_EQ(issued.size(), 1u) << c.name;
        EXPECT_EQ(issued.front(), "StartProduction:" + c.chosen) << c.name;
    }
}

TEST(QueueBuilder, TheFailurePauseEndsOnlyWithFewerBuildingsOrMoreProviders) {
    enum class Change { None, FewerBuildings, MoreProviders };
    for (Change change : {Change::None, Change::FewerBuildings, Change::MoreProviders}) {
        // A pause of 2 ticks is short enough to watch to its end: the first builder tick leaves
        // one, the second finishes it.
        BuilderWorld world([](AiBaseModuleConfig& c) { c.FailurePause = 2; },
                           [](Testing::QueueWorld& q) {
                               Halls(q);
                               auto provider = std::make_shared<PlacementProviderConfig>();
                               provider->EvaluateDefaultCondition();
                               BuildingType(q, "yard", {Testing::PlacementWorld::Footprint(), provider});
                           });
        // This post gives the bot a building to lose, which the FewerBuildings case needs.
        SimEntity* post = PlaceAt(world, "post", PackedCell(3, 3), world.q.w.enemy);
        world.Order("silo");
        world.q.Tick(8);
        world.commands.Issued.clear();
        AiQueueBuilder& builder = world.Builder();
        for (int i = 0; i < 3; ++i) builder.TickQueue(world.Bot(), *world.queue);
        ASSERT_EQ(builder.FailureCount(), 3);
        // Handing the post to the ally lowers the bot's own count of buildings without destroying
        // anything. Both changes are made after the third failure, while the builder is already at
        // its limit.
        if (change == Change::FewerBuildings) post->SetOwner(world.q.w.ally);
        if (change == Change::MoreProviders) PlaceAt(world, "yard", PackedCell(6, 6), world.q.w.enemy);
        // The long wait keeps the builder away from the queue, so the two ticks below work on the
        // pause and add no new failure.
        builder.SetWaitTicks(1000);
        builder.Tick(world.Bot(), {});
        EXPECT_EQ(builder.FailureCount(), 3); // one tick of the pause left
        builder.Tick(world.Bot(), {});
        if (change == Change::None) {
            EXPECT_EQ(builder.FailureCount(), 3);
            // With nothing changed, the end of the pause starts another one of the full 2 ticks
            // and the failure count stays at the limit.
            EXPECT_EQ(builder.FailurePauseTicks(), 2); // another pause
        } else {
            EXPECT_EQ(builder.FailureCount(), 0) << static_cast<int>(change);
        }
    }
}

} // namespace AiBaseModuleTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace AiBaseModuleTests {

// The ground movement of the rally tests: one movement class, and cells
// joined to the building's only when the test lists them.
class RallyPaths final : public Object, public GroundMovementServices, public PathConnectivityService {
public:
    // Knows the one movement class in config and answers null for other names. The rules are null
    // too until the test fills them in, which it can do once the world has a map.
    TerrainMovementRules* RulesFor(std::string_view movementClass) override {
        return movementClass == config.Name ? rules.get() : nullptr;
    }
    CellOccupancyMap& Occupancy() override { return occupancy; }
    // Throws so that an unexpected path search shows up as an error; the rally sweep should get by
    // with the connectivity question alone.
    PathFinderService& PathFinder() override { throw InvalidOperationError("The rally tests search no paths."); }
    const std::vector<std::string>& TerrainTypeNames() const override { return names; }
    // Looks at the target cell alone: it is connected when the test listed it, whatever the start.
    // The start is recorded so that the test can check it afterwards, and since the method is
    // const, the set has to be mutable.
    bool AreCellsConnected(const TerrainMovementRules&, PackedCell from, PackedCell to) const override {
        froms.insert(from.Bits());
        return std::find(joined.begin(), joined.end(), to) != joined.end();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RallyPaths>("BaseTestRallyPaths")
                                          .Interface<GroundMovementServices>()
                                          .Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::string> names{"Clear"};
    TerrainMovementRulesConfig config;
    Testing::TestOccupancyMap occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::vector<PackedCell> joined;
    mutable std::set<int32_t> froms;
};

TEST(BaseModuleRally, TheSweepGivesABuildingARallyCellItsUnitsCanReach) {
    struct Case {
        const char* name;
        bool producesDrivers;
        std::vector<PackedCell> joined;
        std::optional<PackedCell> newRally;
    };
    // The factory stands at (3, 3); its first rally cell is (4, 3).
    for (const Case& c : std::vector<Case>{
             {"reachable", true, {PackedCell(4, 3)}, std::nullopt},
             {"unreachable", true, {PackedCell(6, 6)}, PackedCell(6, 6)},
             {"nothing reachable: its own cell", true, {}, PackedCell(3, 3)},
             {"no unit moves on the ground", false, {}, std::nullopt},
         }) {
        BuilderWorld world({}, [&](Testing::QueueWorld& q) {
            auto rally = std::make_shared<GatheringPointConfig>();
            // The offset (1, 0) puts the first rally cell at (3 + 1, 3) = (4, 3).
            rally->PathOffsets = {CellOffset(1, 0)};
            q.factoryExtras.push_back(rally);
            auto ground = std::make_shared<GroundMoverConfig>();
            ground->MovementClass = TerrainMovementRulesConfig::DefaultName;
            // The jeep is what makes the factory a producer of ground units. Its movement class
            // has to be the one RallyPaths knows, or RulesFor would answer null.
            if (c.producesDrivers) BuildingType(q, "jeep", {ground});
            q.w.worldParts.push_back([] { return std::make_unique<RallyPaths>(); });
        });
        RallyPaths& paths = world.q.w.World().WorldEntity()->Get<RallyPaths>();
        paths.rules = std::make_unique<TerrainMovementRules>(paths.config, *world.q.w.World().Map(), paths.names);
        paths.joined = c.joined;
        AiBaseModule& module = world.Module();
        // Drains whatever the world's first tick may have collected.
        module.SetRallyCountdown(2);
        module.Tick(world.Bot());
        // The sweep has two phases driven by the countdown: the tick in which it runs out collects
        // the buildings, and the ticks before the next end check them. Setting it to 1 forces the
        // collecting tick.
        module.SetRallyCountdown(1);
        module.Tick(world.Bot()); // collects the factory
        ASSERT_EQ(module.RallyQueueSize(), 1u) << c.name;
        world.commands.Issued.clear();
        // With one entry queued and a countdown of 2, the step rounds up to 1, so this single tick
        // checks the factory and empties the queue.
        module.SetRallyCountdown(2);
        module.Tick(world.Bot()); // checks it
        EXPECT_EQ(module.RallyQueueSize(), 0u);
        std::optional<PackedCell> set;
        for (const CommandRecord& record : world.commands.Issued)
            if (record.Name() == GatheringPoint::SetCommand) {
                // Fails on a second rally command, so the sweep may move the building's rally cell
                // at most once.
                EXPECT_FALSE(set.has_value()) << c.name;
                set = record.Target().Cell();
                EXPECT_EQ(record.Subject().get(), world.factory.get());
            }
        EXPECT_EQ(set, c.newRally) << c.name;
        if (c.producesDrivers) {
            // The connection must be tested from the factory's own cell. The set drops repeats, so
            // the number of cells tried does not matter.
            EXPECT_EQ(paths.froms, (std::set<int32_t>{PackedCell(3, 3).Bits()})) << c.name;
        }
    }
}

} // namespace AiBaseModuleTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace AiBaseModuleTests {

TEST(BaseModuleRules, RadiiBeyondTheMapOrReversedRingsNeverRaiseInATick) {
    struct Case {
        const char* name;
        std::function<void(AiBaseModuleConfig&)> tune;
    };
    // Each case breaks one assumption about the radii. An inner radius of 30 exceeds the default
    // outer one of 20, and -4 leaves no ring at all. 1 << 30 still fits 32 bits, but its double
    // and its square do not, so arithmetic on it must be limited or widened first.
    for (const Case& c : std::vector<Case>{
             {"base ring past the map", [](AiBaseModuleConfig& x) { x.BaseRingOuter = 100000; }},
             {"reversed base ring", [](AiBaseModuleConfig& x) { x.BaseRingInner = 30; }},
             {"negative rings", [](AiBaseModuleConfig& x) { x.BaseRingInner = x.BaseRingOuter = -4; }},
             {"defense ring past the map",
              [](AiBaseModuleConfig& x) {
                  x.DefenseNames = {"post"};
                  x.DefenseRingOuter = 1 << 30;
              }},
             {"rally and water radii",
              [](AiBaseModuleConfig& x) {
                  x.RallyRadius = 1 << 30;
                  x.RallyInterval = 2;
                  x.NavalFactoryNames = {"dock"};
                  x.WaterCheckRadius = 1 << 30;
                  x.ResourceCellTries = -1;
              }},
         }) {
        BuilderWorld world(
            [&](AiBaseModuleConfig& config) {
                // A share for "post" gives the builder something to start and place, so the site
                // search with the odd radii is reached. The case's own change is applied
                // afterwards.
                config.ShareByName.Add("post", 100);
                c.tune(config);
            },
            [](Testing::QueueWorld& q) {
                Halls(q);
                q.factoryExtras.push_back(std::make_shared<GatheringPointConfig>());
            });
        PlaceAt(world, "post", PackedCell(5, 5), world.q.w.enemy);
        world.Order("post");
        for (int i = 0; i < 60; ++i) {
            // The wait is cleared before each tick, so the 60 ticks are spent on decisions;
            // otherwise a single wait of 25 ticks or more would use up much of the run.
            world.Builder().SetWaitTicks(0);
            ASSERT_NO_THROW(world.q.Tick()) << c.name;
        }
    }
}

} // namespace AiBaseModuleTests
} // namespace Veltor::Common
