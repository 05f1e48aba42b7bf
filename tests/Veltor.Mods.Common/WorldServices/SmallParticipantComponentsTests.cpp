/*
 * Checks several small world and participant components: a queue that spreads work over ticks, a
 * set of names switched by a lobby option, and holders for an object, a counter and a named
 * number. The spreader tests build a SpreadWorld, whose Worker both receives the spreader during
 * Setup and records the items handed back to it on Tick. OptionManager stands behind these worlds
 * as the command manager and supplies the replay flag and the lobby option that the components
 * read.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Debug/ParticipantCounter.h"
#include "Veltor.Mods.Common/WorldServices/NamedNumber.h"
#include "Veltor.Mods.Common/WorldServices/ObjectLatch.h"
#include "Veltor.Mods.Common/WorldServices/OptionGatedNameSet.h"
#include "Veltor.Mods.Common/WorldServices/SpreadWorkProcessor.h"
#include "Veltor.Mods.Common/WorldServices/SpreadWorkSource.h"
#include "Veltor.Mods.Common/WorldServices/WorkSpreader.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SmallParticipantComponentsTests {

class OptionManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return replay; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    // Any id other than "gate" is answered as not set, so a component that asks for the wrong key
    // falls back to its default.
    std::optional<std::string> LobbyOption(std::string_view id) const override {
        return id == "gate" ? option : std::nullopt;
    }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::optional<std::string> option;
    bool replay = false;
};

class Work final : public Object {
public:
    explicit Work(int number) : number(number) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Work>("SpreadTestWork");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int number;
};

// Records what it is handed, and introduces the spreader it is given.
class Worker final : public Object, public SpreadWorkProcessor, public SpreadWorkSource {
public:
    void PrepareSpreadWork(SimulationWorld&) override { ++prepared; }
    // The cast is unchecked, so these tests may enqueue nothing but Work items.
    void ProcessSpreadWork(SimulationWorld&, const std::shared_ptr<Object>& item) override {
        done.push_back(static_cast<const Work&>(*item).number);
    }
    void AttachSpreader(WorkSpreader& s) override { spreader = &s; }
    // Both interfaces are declared in the type info as well as in the base list, since a component
    // can be looked up through its described type.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Worker>("SpreadTestWorker")
                                          .Interface<SpreadWorkProcessor>()
                                          .Interface<SpreadWorkSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<int> done;
    int prepared = 0;
    WorkSpreader* spreader = nullptr;
};

// A world with one Worker and one WorkSpreader. The world keeps pointers to config and manager, so
// these are declared before rules and outlive it, and the struct must not be moved once built.
struct SpreadWorld {
    explicit SpreadWorld(bool withManager = true) {
        // The manager and the parts have to be in place before Start, which creates the world
        // entity that they are read from below.
        if (withManager) rules.commands = &manager;
        rules.worldParts.push_back([] { return std::make_unique<Worker>(); });
        rules.worldParts.push_back([this] { return std::make_unique<WorkSpreader>(&config); });
        rules.Start();
        worker = rules.World().WorldEntity()->GetOrDefault<Worker>();
        spreader = rules.World().WorldEntity()->GetOrDefault<WorkSpreader>();
    }
    // Ticks the spreader by hand, so a test counts its ticks without running the whole world.
    void Tick() { spreader->Tick(*rules.World().WorldEntity()); }

    WorkSpreaderConfig config;
    OptionManager manager;
    Testing::RulesWorld rules;
    Worker* worker = nullptr;
    WorkSpreader* spreader = nullptr;
};

TEST(WorkSpreaderTest, EachTickTakesTheCeilingShareOfWhatIsPendingInOrder) {
    SpreadWorld w;
    // Setup decides whether the spreader is active and, when it is, introduces it to the worker.
    w.spreader->Setup(w.rules.World());
    ASSERT_TRUE(w.spreader->Active());
    EXPECT_EQ(w.worker->spreader, w.spreader);
    for (int i = 0; i < 12; ++i) w.spreader->Enqueue(std::make_shared<Work>(i));
    std::vector<std::size_t> shares;
    while (w.spreader->PendingCount() > 0) {
        const std::size_t before = w.worker->done.size();
        w.Tick();
        shares.push_back(w.worker->done.size() - before);
    }
    // The share is the pending count divided by 5 and rounded up, worked out anew each tick: 12
    // gives 3, 9 gives 2, 7 gives 2, and from 5 downwards it is 1. Rounding up keeps the last few
    // items from being stuck at a share of 0.
    EXPECT_EQ(shares, (std::vector<std::size_t>{3, 2, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(w.worker->done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // One preparation for each of the eight ticks, not one for each of the twelve items.
    EXPECT_EQ(w.worker->prepared, 8);

    // A tick in a paused world takes nothing, so the new item stays pending.
    w.rules.World().SetPaused(true);
    w.spreader->Enqueue(std::make_shared<Work>(12));
    w.Tick();
    EXPECT_EQ(w.spreader->PendingCount(), 1u);
}

TEST(WorkSpreaderTest, StaysInactiveInAReplayOrWithoutCommandManager) {
    for (bool replay : {false, true}) {
        // The flag serves both cases: the first pass has no manager at all, the second has a
        // manager that reports a replay.
        SpreadWorld w(/*withManager=*/replay);
        w.manager.replay = replay;
        w.spreader->Setup(w.rules.World());
        EXPECT_FALSE(w.spreader->Active()) << replay;
        EXPECT_EQ(w.worker->spreader, nullptr);
        w.spreader->Enqueue(std::make_shared<Work>(1));
        w.Tick();
        EXPECT_TRUE(w.worker->done.empty());
    }
}

TEST(WorkSpreaderTest, ZeroSpreadTicksIsRefusedAtLoadingAndCannotDivide) {
    // A negative count is refused like zero. The check runs while the rule set is created, before
    // any world exists.
    for (int32_t ticks : {0, -3}) {
        auto config = std::make_shared<WorkSpreaderConfig>();
        config->SpreadTicks = ticks;
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Add("world", EntityDescriptor::FromConfigs("world", {config}));
        auto none = std::make_shared<const RuleSet::Table>();
        EXPECT_THROW(RuleSet::Create(descriptors, none, none, none, none, nullptr,
                                     std::make_shared<const RuleSet::RawTable>(),
                                     std::make_shared<RuleSet::WeaponTable>()),
                     ContentError)
            << ticks;
    }
    SpreadWorld w;
    // Setting the value on the config directly goes round the check made at loading, so the zero
    // reaches the division in Tick.
    w.config.SpreadTicks = 0;
    w.spreader->Setup(w.rules.World());
    w.spreader->Enqueue(std::make_shared<Work>(1));
    EXPECT_THROW(w.Tick(), DivideByZeroError);
    // The division fails before anything is taken from the queue, so the item is not lost.
    EXPECT_EQ(w.spreader->PendingCount(), 1u);
}

TEST(OptionGatedNameSetTest, TheNamesFollowTheLobbyOptionOrTheDefault) {
    struct Case {
        std::optional<std::string> option;
        bool defaultOn;
        bool active;
    };
    // A readable option wins over the default in both directions. With no option the default
    // decides, and the unreadable "maybe" leaves the default of true standing.
    for (const Case& c : {Case{"True", false, true}, Case{"False", true, false}, Case{std::nullopt, true, true},
                          Case{std::nullopt, false, false}, Case{"maybe", true, true}}) {
        OptionManager manager;
        manager.option = c.option;
        Testing::RulesWorld rules;
        rules.commands = &manager;
        rules.Start();
        OptionGatedNameSetConfig config;
        config.OptionKey = "gate";
        config.Names = {"alpha", "beta"};
        config.DefaultOn = c.defaultOn;
        OptionGatedNameSet set(&config);
        // The option is read in Setup; until then no names are active, whatever the default says.
        EXPECT_TRUE(set.ActiveNames().empty());
        set.Setup(*rules.World().WorldEntity());
        EXPECT_EQ(set.ActiveNames().size(), c.active ? 2u : 0u) << c.option.value_or("-");
    }
}

TEST(ParticipantValueHoldersTest, LatchCounterAndNamedNumberHoldTheirValues) {
    ObjectLatchConfig latchConfig;
    ObjectLatch latch(&latchConfig);
    EXPECT_FALSE(latch.IsSet());
    auto held = std::make_shared<Work>(4);
    latch.Set(held);
    EXPECT_TRUE(latch.IsSet());
    EXPECT_EQ(latch.Held(), held);
    // Being set is kept apart from the held object: setting null still counts as set.
    latch.Set(nullptr);
    EXPECT_TRUE(latch.IsSet());
    EXPECT_EQ(latch.Held(), nullptr);

    ParticipantCounter counter;
    OwnerCounter& asOwnerCounter = counter;
    counter.Add(5);
    // Adding through the interface changes the same number: 5 - 7 = -2.
    asOwnerCounter.AddToCounter(-7);
    EXPECT_EQ(counter.Value(), -2);
    counter.SetValue(INT32_MAX);
    // The counter wraps round at the top of the 32-bit range instead of stopping or throwing.
    counter.Add(1);
    EXPECT_EQ(counter.Value(), INT32_MIN);

    NamedNumberConfig numberConfig;
    numberConfig.Name = "limit";
    NamedNumber number(&numberConfig);
    EXPECT_EQ(number.Name(), "limit");
    // The number was not given in the config, so this is its default.
    EXPECT_EQ(number.Number(), 1400);
}

} // namespace SmallParticipantComponentsTests
} // namespace Veltor::Common
