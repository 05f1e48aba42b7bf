/*
 * Checks the figures kept for each participant and how single entities feed them. StatisticsWorld
 * registers a few entity types with known prices, and entities made from them carry a
 * StatisticsContribution that adds to or takes from their owner's ParticipantStatistics. Time
 * passes only through TickAlly, at 40 ms a tick, which makes the sampled series and the income
 * exact. Deaths are reported by calling OnDestroyed directly, so no combat is needed.
 */
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/Participants/StatisticsContribution.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "../Combat/ReactionWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace ParticipantStatisticsTests {

// Makes its entity a mobile unit for the statistics; it moves nowhere.
class StillMover final : public MadeBy, public MoverConfig {
public:
    // The MadeBy half lets the config create a part that does nothing, and the MoverConfig half is
    // what makes the entity count as mobile.
    StillMover() : MadeBy([] { return std::make_unique<InertPart>(); }) {}
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return false;
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StillMover>("StatisticsTestMover").Base<MadeBy>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    class InertPart final : public Object {
    public:
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<InertPart>("StatisticsTestInertPart");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };
};

// Returns a new config on each call, so no two entity types share a price.
std::shared_ptr<PriceConfig> Price(int32_t cost) {
    auto price = std::make_shared<PriceConfig>();
    price->Cost = cost;
    return price;
}

// The ally and the enemy keep statistics and an account; the viewer keeps
// neither (or, when asked, statistics alone). "tank" (a mobile force unit worth 100), "hq" (a structure worth
// 500) and "crate" (worth 30, neither) count for their owners.
struct StatisticsWorld {
    // Descriptors and viewer parts are all added before Start, because the world is built from
    // them there.
    explicit StatisticsWorld(bool viewerStatistics = false) {
        if (viewerStatistics) w.viewerParts.push_back([] { return std::make_unique<ParticipantStatistics>(); });
        // This config counts as force only. The holding config keeps its defaults, which count as
        // a holding but not as force, so a tank's 100 and an hq's 500 end up in different totals.
        force->CountsAsForce = true;
        force->CountsAsHolding = false;
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"vehicle"};
        producible->DisplayValue = 7;
        producible->PaletteOrder = 3;
        // Has the same queue kind that the tank names, which is how the tank's record gets its
        // queue order of 4; the 3 above is the tank's own place in the palette.
        auto queue = std::make_shared<ProductionQueueConfig>();
        queue->QueueKind = "vehicle";
        queue->PaletteOrder = 4;
        w.AddDescriptor("tank", {producible, Price(100), std::make_shared<StillMover>(), force});
        w.AddDescriptor("hq", {Price(500), std::make_shared<StructureConfig>(), holding});
        w.AddDescriptor("crate", {Price(30), holding});
        w.AddDescriptor("factory", {queue});
        // The entities of ally and enemy, built below without extra parts, get their account and
        // statistics from this descriptor.
        w.AddDescriptor("player",
                        {std::make_shared<ResourceAccountConfig>(), std::make_shared<ParticipantStatisticsConfig>()});
        w.AddDescriptor("bare", {});
        w.Start();
        // 25 ticks make one second and 750 make thirty; the tick counts in the tests depend on
        // this value.
        w.World().SetTimestep(40);
        w.ally->BuildParticipantEntity();
        w.enemy->BuildParticipantEntity();
    }
    SimEntity* Make(const std::string& name, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntity(true, name, inits);
        // Keeps the entity alive, so the returned pointer can still be used after the entity has
        // been removed from the world.
        w.kept.push_back(e);
        return e.get();
    }
    // Only for participants that have statistics, as the result is dereferenced; the viewer has
    // them only when the constructor was asked for it.
    static ParticipantStatistics& Stats(ParticipantObject* p) { return *ParticipantStatistics::Of(p); }
    static StatisticsContribution& Part(SimEntity* e) { return e->Get<StatisticsContribution>(); }
    // Advances the frame number and then ticks the ally's statistics alone, so no other part of
    // the world moves on.
    void TickAlly(int times = 1) {
        SimEntity& own = *w.ally->ParticipantEntity();
        for (int i = 0; i < times; ++i) {
            w.World().SetFrameNumber(w.World().FrameNumber() + 1);
            Stats(w.ally).Tick(own);
        }
    }

    // These two are created before the constructor's body runs, which can therefore change their
    // flags and put them into the descriptors.
    std::shared_ptr<StatisticsContributionConfig> force = std::make_shared<StatisticsContributionConfig>();
    std::shared_ptr<StatisticsContributionConfig> holding = std::make_shared<StatisticsContributionConfig>();
    RulesWorld w;
};

TEST(ParticipantStatisticsTest, SeriesAreSampledEveryThirtySecondsOfGameTime) {
    StatisticsWorld t;
    ParticipantStatistics& stats = StatisticsWorld::Stats(t.w.ally);
    t.Make("tank", t.w.ally);
    // 749 ticks are 29960 ms, just short of the first sample; one more reaches 30000.
    t.TickAlly(749);
    EXPECT_TRUE(stats.ForceSamples().empty());
    t.TickAlly();
    EXPECT_EQ(stats.ForceSamples(), std::vector<int32_t>{100});
    EXPECT_EQ(stats.IncomeSamples(), std::vector<int32_t>{0});
    t.TickAlly(750);
    EXPECT_EQ(stats.ForceSamples().size(), 2U);
    // No time has passed since the second sample, so the third comes from the end of the match
    // alone.
    stats.OnMatchEnd(*t.w.ally->ParticipantEntity());
    EXPECT_EQ(stats.ForceSamples().size(), 3U) << "the end of the match adds a last sample";
}

TEST(ParticipantStatisticsTest, TheIncomeIsWhatWasEarnedInTheLastMinute) {
    StatisticsWorld t;
    ParticipantStatistics& stats = StatisticsWorld::Stats(t.w.ally);
    ResourceAccount& account = *ResourceAccount::Of(t.w.ally);
    // 25 ticks of 40 ms make one second; 10 earned in every second.
    for (int second = 1; second <= 60; ++second) {
        account.GiveCash(10);
        t.TickAlly(25);
        ASSERT_EQ(stats.IncomeLastMinute(), 10 * second) << "the first minute counts everything earned";
    }
    // The total earned is now 610. The total after the first second was 10, and the difference is
    // 600.
    account.GiveCash(10);
    t.TickAlly(25);
    EXPECT_EQ(stats.IncomeLastMinute(), 600) << "the earned total of 61 seconds ago has left the window";
    EXPECT_EQ(stats.EarnedWindow().size(), ParticipantStatistics::WindowLength);

    // The total becomes 710 and the total after the second second was 20, which leaves 690 for the
    // last minute.
    account.GiveCash(100);
    t.TickAlly(25);
    EXPECT_EQ(stats.IncomeLastMinute(), 690);
    // The shown figure starts from the previous income and moves towards the new one over the
    // following second, so it still reads 600 here.
    EXPECT_EQ(stats.IncomeShown, 600);
    t.TickAlly(12); // 480 ms on: 600 + 90 * 480 / 1000, truncated
    EXPECT_EQ(stats.IncomeShown, 643);
}

TEST(ParticipantStatisticsTest, ADecidedParticipantWithoutForceStopsItsForceSeries) {
    StatisticsWorld t;
    ParticipantStatistics& stats = StatisticsWorld::Stats(t.w.ally);
    t.w.ally->SetOutcome(2);
    t.TickAlly(750);
    EXPECT_TRUE(stats.ForceSeriesStopped());
    EXPECT_TRUE(stats.IncomeSeriesStopped());
    // Force that appears later does not start the series again, and the end of the match adds no
    // last sample to a stopped series.
    stats.ForceValue = 40;
    t.TickAlly(750);
    stats.OnMatchEnd(*t.w.ally->ParticipantEntity());
    EXPECT_TRUE(stats.ForceSamples().empty());
    EXPECT_TRUE(stats.IncomeSamples().empty());
}

TEST(ParticipantStatisticsTest, AParticipantWithoutAnAccountTakesNoIncomeSamples) {
    StatisticsWorld t(true);
    EXPECT_FALSE(StatisticsWorld::Stats(t.w.ally).IncomeSeriesStopped());
    // Having no account stops the series before any tick, and the score can still be computed and
    // is 0.
    EXPECT_TRUE(StatisticsWorld::Stats(t.w.viewer).IncomeSeriesStopped());
    EXPECT_EQ(StatisticsWorld::Stats(t.w.viewer).Score(), 0);
}

TEST(ParticipantStatisticsTest, OwnCommandsAreCountedButChatIsNot) {
    StatisticsWorld t;
    ParticipantStatistics& stats = StatisticsWorld::Stats(t.w.ally);
    SimEntity* tank = t.Make("tank", t.w.ally);
    SimEntity* theirs = t.Make("tank", t.w.enemy);
    // Only asks that the world has some validator; the counting itself is tested by calling
    // CountCommand directly.
    ASSERT_FALSE(t.w.World().CommandValidators().empty());
    for (const char* name : {"Move", "Chat", "Stop"})
        for (SimEntity* subject : {tank, theirs}) {
            const CommandRecord record = CommandRecord::CreateBasic(name, subject->shared_from_this(), false);
            stats.CountCommand(record);
        }
    // Six commands are passed in. The three for the enemy's tank do not count, nor does the chat
    // for the ally's own, which leaves Move and Stop.
    EXPECT_EQ(stats.CommandsIssued, 2);
}

TEST(StatisticsContributionTest, EntitiesAddTheirValueWhileInTheWorld) {
    StatisticsWorld t;
    ParticipantStatistics& stats = StatisticsWorld::Stats(t.w.ally);
    SimEntity* tank = t.Make("tank", t.w.ally);
    t.Make("hq", t.w.ally);
    EXPECT_EQ(stats.ForceValue, 100);
    EXPECT_EQ(stats.HoldingsValue, 500) << "tank counts as force only, hq as holding only";
    EXPECT_EQ(stats.ForceType("tank").Fielded, 1);
    // Removal takes back both the value and the count, but the record for the type stays and can
    // still describe it.
    t.w.World().RemoveEntity(*tank);
    EXPECT_EQ(stats.ForceValue, 0);
    EXPECT_EQ(stats.ForceType("tank").Fielded, 0);
    const ForceTypeRecord& record = stats.ForceType("tank");
    EXPECT_EQ(record.IconImage(), "tank");
    EXPECT_EQ(record.IconSequence(), "icon");
    EXPECT_EQ(record.DisplayValue(), 7);
    EXPECT_EQ(record.PaletteOrder(), 3);
    EXPECT_EQ(record.QueueOrder(), 4);
    EXPECT_EQ(record.MakeIcon(t.w.World()), nullptr) << "a world that shows no sprites";
    // An unknown name gives a record without a descriptor and not an error.
    EXPECT_EQ(stats.ForceType("nothing").Descriptor(), nullptr);
}

TEST(StatisticsContributionTest, DeathsCountForTheLoserAndTheKillersOwner) {
    struct Case {
        const char* kind;
        int32_t value, structures, mobiles;
    };
    // The crate is neither a structure nor mobile, so its 30 is counted in the value lost and
    // destroyed while both unit counts stay at 0.
    const Case cases[] = {{"tank", 100, 0, 1}, {"hq", 500, 1, 0}, {"crate", 30, 0, 0}};
    for (const Case& c : cases) {
        StatisticsWorld t;
        SimEntity* victim = t.Make(c.kind, t.w.ally);
        SimEntity* killer = t.Make("tank", t.w.enemy);
        // The victim is never removed from the world here, so the drop of the owner's force and
        // holdings to 0 comes from this call.
        StatisticsWorld::Part(victim).OnDestroyed(*victim, killer);
        const ParticipantStatistics& own = StatisticsWorld::Stats(t.w.ally);
        const ParticipantStatistics& theirs = StatisticsWorld::Stats(t.w.enemy);
        EXPECT_EQ(own.ValueLost, c.value) << c.kind;
        EXPECT_EQ(theirs.ValueDestroyed, c.value) << c.kind;
        EXPECT_EQ(theirs.StructuresDestroyed, c.structures) << c.kind;
        EXPECT_EQ(own.StructuresLost, c.structures) << c.kind;
        EXPECT_EQ(theirs.MobilesDestroyed, c.mobiles) << c.kind;
        EXPECT_EQ(own.MobilesLost, c.mobiles) << c.kind;
        EXPECT_EQ(own.ForceValue + own.HoldingsValue, 0) << c.kind;
    }
}

TEST(StatisticsContributionTest, OnlyTheLossCountsWithoutAnotherKillerWithStatistics) {
    enum class Killer { Itself, Nothing, NoStatistics };
    for (Killer k : {Killer::Itself, Killer::Nothing, Killer::NoStatistics}) {
        StatisticsWorld t;
        SimEntity* victim = t.Make("tank", t.w.ally);
        // The viewer has no statistics in this world, so its tank is a real killer for which
        // nothing can be recorded.
        SimEntity* attacker = k == Killer::Itself    ? victim
                              : k == Killer::Nothing ? nullptr
                                                     : t.Make("tank", t.w.viewer);
        StatisticsWorld::Part(victim).OnDestroyed(*victim, attacker);
        const ParticipantStatistics& own = StatisticsWorld::Stats(t.w.ally);
        EXPECT_EQ(own.ValueLost, 100);
        // A unit that destroys itself costs its owner the value of 100 but is not counted as a
        // lost mobile unit. In the other two cases both are counted.
        EXPECT_EQ(own.MobilesLost, k == Killer::Itself ? 0 : 1);
        EXPECT_EQ(own.ValueDestroyed + own.MobilesDestroyed, 0);
        EXPECT_EQ(StatisticsWorld::Stats(t.w.enemy).ValueDestroyed, 0);
    }
}

TEST(StatisticsContributionTest, ADecidedOwnersLossesAreNotRecorded) {
    StatisticsWorld t;
    SimEntity* victim = t.Make("tank", t.w.ally);
    t.w.ally->SetOutcome(2);
    StatisticsWorld::Part(victim).OnDestroyed(*victim, t.Make("tank", t.w.enemy));
    EXPECT_EQ(StatisticsWorld::Stats(t.w.ally).ValueLost, 0);
    // The call leaves even the current force untouched: the tank's 100 stays, while for an
    // undecided owner it would drop to 0.
    EXPECT_EQ(StatisticsWorld::Stats(t.w.ally).ForceValue, 100);
}

TEST(StatisticsContributionTest, AnOwnerChangeMovesValueAndCountButNoKillsOrLosses) {
    StatisticsWorld t;
    SimEntity* tank = t.Make("tank", t.w.ally);
    tank->ChangeOwner(t.w.enemy);
    const ParticipantStatistics& before = StatisticsWorld::Stats(t.w.ally);
    ParticipantStatistics& after = StatisticsWorld::Stats(t.w.enemy);
    EXPECT_EQ(before.ForceValue, 0);
    EXPECT_EQ(after.ForceValue, 100);
    EXPECT_EQ(after.ForceType("tank").Fielded, 1);
    // Looks the record up without creating one and dereferences the result, which shows that the
    // old owner keeps a record for the type, with a count of 0.
    EXPECT_EQ(StatisticsWorld::Stats(t.w.ally).ForceTypes().Find("tank")->Fielded, 0);
    EXPECT_EQ(before.ValueLost + before.ValueDestroyed + after.ValueLost + after.ValueDestroyed, 0);
    // The part must point at the new owner's statistics, or a later loss would be recorded for the
    // old owner.
    EXPECT_EQ(StatisticsWorld::Part(tank).Statistics(), &after);
}

TEST(StatisticsContributionTest, AKeyThatNamesNoEntityTypeIsARulesError) {
    const auto rules = RulesWithWeapons({}, {});
    StatisticsContributionConfig config;
    EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}));
    // Loading accepts the key whatever its case and writes the lower-case form back into the
    // config.
    config.StatisticsKey = "Unit";
    EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}));
    EXPECT_EQ(config.StatisticsKey, "unit");
    config.StatisticsKey = "ghost";
    EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError);
}

} // namespace ParticipantStatisticsTests
} // namespace Veltor::Common::Testing
