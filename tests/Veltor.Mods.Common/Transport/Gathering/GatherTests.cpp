#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include "Veltor.Game/Support/Errors.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/GroundWorld.h"
#include "BerthFixtures.h"
#include "GatherFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace GatherTests {

using namespace Testing;

ResourceGathererConfig OreConfig() {
    ResourceGathererConfig config;
    config.Resources = {"ore"};
    config.EmptyFlag = "empty";
    config.GatherOnCreate = false;
    return config;
}

std::vector<std::unique_ptr<Object>> GathererParts(const ResourceGathererConfig& config, std::vector<int32_t> tanks,
                                                   const HandlerSwitchConfig* switchConfig = nullptr) {
    std::vector<std::unique_ptr<Object>> parts;
    if (switchConfig != nullptr) parts.push_back(std::make_unique<HandlerSwitch>(switchConfig));
    for (int32_t capacity : tanks) parts.push_back(std::make_unique<Tank>(capacity));
    parts.push_back(std::make_unique<ResourceGatherer>(&config));
    return parts;
}

// A gatherer without a mover, with a switch, and hosts of its kind.
struct StandingGatherer : RulesWorld {
    StandingGatherer() {
        Start();
        hostConfig.HostKinds = config.GathererKinds;
        gatherer = Unit(viewer, Int3Position(1536, 1536, 0), GathererParts(config, {20}, &switchConfig));
    }
    SimEntity* Host(ParticipantObject* owner, Int3Position at, bool withSilo) {
        std::vector<std::unique_ptr<Object>> parts = HostParts(hostConfig);
        if (withSilo) parts.push_back(std::make_unique<Silo>());
        return Unit(owner, at, std::move(parts));
    }
    const ResourceGathererConfig config = OreConfig();
    HandlerSwitchConfig switchConfig;
    BerthHostConfig hostConfig = DockConfig();
    SimEntity* gatherer = nullptr;
};

struct GatherWorld : GroundWorld {
    explicit GatherWorld(bool rockIsWall = false)
        : GroundWorld(false, rockIsWall, {[] { return std::make_unique<Field>(); }}) {
        field = World().WorldEntity()->GetOrDefault<Field>();
    }
    Field* field;
};

TEST(ResourceGatherer, FillAndSpeedFollowTheStoragesAndSkipThoseThatHoldNothing) {
    RulesWorld w;
    w.Start();
    const ResourceGathererConfig config = OreConfig();
    struct Case {
        std::vector<int32_t> capacities;
        std::vector<int32_t> contents;
        int32_t fill;
        int32_t speed;
    };
    const Case cases[] = {
        {{20}, {10}, 50, 93},        {{20}, {20}, 100, 85},      {{20}, {0}, 0, 100},
        {{20, 20}, {20, 0}, 50, 93}, {{0, 20}, {0, 10}, 50, 93}, {{}, {}, 0, 100},
    };
    for (const Case& c : cases) {
        SimEntity* e = w.Unit(w.viewer, Int3Position(1536, 1536, 0), GathererParts(config, c.capacities));
        auto& gatherer = e->Get<ResourceGatherer>();
        std::size_t i = 0;
        for (ResourceStorage* storage : gatherer.Storages())
            if (c.contents[i++] > 0) static_cast<Tank&>(*storage).held.emplace_back("ore", c.contents[i - 1]);
        EXPECT_EQ(gatherer.FillPercent(), c.fill) << c.capacities.size() << " " << c.fill;
        EXPECT_EQ(gatherer.SpeedPercent(), c.speed) << c.capacities.size() << " " << c.fill;
    }
}

TEST(ResourceGatherer, UnloadsAUnitEveryDelayAndStaysWhileTheHostTakesNothing) {
    StandingGatherer w;
    SimEntity* e = w.gatherer;
    SimEntity* host = w.Host(w.viewer, Int3Position(4608, 1536, 0), true);
    auto& gatherer = e->Get<ResourceGatherer>();
    gatherer.FillStorages(*e, {{"ore", 5}});
    Silo& silo = host->Get<Silo>();

    silo.takesUpTo = 0;
    gatherer.OnBerthStarted(*e, *host, host->Get<RecordingHost>());
    ASSERT_EQ(gatherer.HostAcceptor(), &silo);
    for (int32_t call = 0; call < 12; ++call) EXPECT_FALSE(gatherer.UnloadStep(*e, *host)) << call;

    silo.takesUpTo = 1000;
    gatherer.OnBerthStarted(*e, *host, host->Get<RecordingHost>());
    std::vector<int32_t> steps;
    int32_t doneAt = -1;
    for (int32_t call = 0; call < 40 && doneAt < 0; ++call) {
        const int32_t before = silo.received["ore"];
        if (gatherer.UnloadStep(*e, *host)) doneAt = call;
        if (silo.received["ore"] != before) steps.push_back(call);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 4, 8, 12, 16}));
    EXPECT_EQ(doneAt, 20);
    EXPECT_TRUE(gatherer.IsEmpty());

    // After the host the acceptor is gone and the step is done at once.
    gatherer.OnBerthEnded(*e, *host, host->Get<RecordingHost>());
    EXPECT_EQ(gatherer.HostAcceptor(), nullptr);
    EXPECT_TRUE(gatherer.UnloadStep(*e, *host));
    // Leaving the host it gathers again, once.
    gatherer.OnBerthEnded(*e, *host, host->Get<RecordingHost>());
    int32_t loops = 0;
    for (GatherLoopAction* loop : e->CurrentAction()->ActionsOfType<GatherLoopAction>()) loops += loop != nullptr;
    EXPECT_EQ(loops, 1);
}

TEST(ResourceGatherer, TheEmptyFlagIsHeldExactlyWhileEveryStorageIsEmpty) {
    RulesWorld w;
    w.Start();
    const ResourceGathererConfig config = OreConfig();
    SimEntity* e = w.Unit(w.viewer, Int3Position(1536, 1536, 0), GathererParts(config, {20}));
    auto& gatherer = e->Get<ResourceGatherer>();
    auto held = [&] { return e->FlagLevels().Contains("empty") && e->FlagLevels().Get("empty") > 0; };
    EXPECT_TRUE(held());
    gatherer.FillStorages(*e, {{"ore", 1}});
    EXPECT_FALSE(held());
    static_cast<Tank&>(*gatherer.Storages()[0]).held.clear();
    gatherer.UpdateEmptyFlag(*e);
    EXPECT_TRUE(held());
    gatherer.Disposing(*e);
    EXPECT_FALSE(held());
}

TEST(ResourceGatherer, HostsMustBeOfItsKindsAndOwnerAndWantedUnlessForced) {
    StandingGatherer w;
    SimEntity* e = w.gatherer;
    SimEntity* own = w.Host(w.viewer, Int3Position(4608, 1536, 0), false);
    SimEntity* allied = w.Host(w.ally, Int3Position(4608, 4608, 0), false);
    SimEntity* hostile = w.Host(w.enemy, Int3Position(1536, 4608, 0), false);
    auto& gatherer = e->Get<ResourceGatherer>();
    auto at = [&](SimEntity* h, bool forced, bool queued) {
        return gatherer.CanBerthAt(*h, h->Get<RecordingHost>(), forced, queued);
    };
    EXPECT_FALSE(at(own, false, false)); // empty
    EXPECT_TRUE(at(own, true, false));
    gatherer.FillStorages(*e, {{"ore", 3}});
    EXPECT_TRUE(at(own, false, false));
    EXPECT_FALSE(at(allied, false, false));
    EXPECT_TRUE(at(allied, false, true));
    EXPECT_FALSE(at(hostile, false, true));
    EXPECT_TRUE(gatherer.WouldBerthAt(*allied, allied->Get<RecordingHost>(), false, false));
    EXPECT_FALSE(gatherer.CanUseKinds(BerthKindSet{"Repair"}, true));
}

TEST(ResourceGatherer, WithoutAMoverItOffersNothingAndIgnoresTheCommand) {
    RulesWorld w;
    w.Start();
    const ResourceGathererConfig config = OreConfig();
    SimEntity* e = w.Unit(w.viewer, Int3Position(1536, 1536, 0), GathererParts(config, {20}));
    auto& gatherer = e->Get<ResourceGatherer>();
    int32_t rules = 0;
    for (const auto& rule : gatherer.GetTargetRules(*e)) rules += rule != nullptr;
    EXPECT_EQ(rules, 0);
    const CommandRecord command =
        CommandRecord::CreateWithTarget(std::string(ResourceGatherer::GatherCommandName), e->shared_from_this(),
                                        CommandTarget::Position(Int3Position(3584, 3584, 0)), false);
    EXPECT_FALSE(gatherer.GetCommandFeedback(*e, command));
    gatherer.OnCommand(*e, command);
    EXPECT_EQ(e->CurrentAction(), nullptr);
}

TEST(ResourceGatherer, AGatherCommandStartsAtTheNearestCellTheMoverCanEnterAndClaim) {
    GatherWorld w(true);
    // The aimed cell and its ring are walls but for two cells, one of them claimed.
    w.OnlyOpen({PackedCell(1, 1), PackedCell(4, 4), PackedCell(2, 4), PackedCell(5, 5)});
    w.field->claimed.insert({2, 4});
    const ResourceGathererConfig config = OreConfig();
    SimEntity* e = w.Unit(w.viewer, PackedCell(1, 1), GathererParts(config, {20}));
    auto& gatherer = e->Get<ResourceGatherer>();
    int32_t rules = 0;
    for (const auto& rule : gatherer.GetTargetRules(*e)) {
        ++rules;
        EXPECT_EQ(rule->CommandName(), "Harvest");
        EXPECT_EQ(rule->Priority(), 10);
    }
    EXPECT_EQ(rules, 1);
    const CommandRecord command = CommandRecord::CreateWithTarget(
        std::string(ResourceGatherer::GatherCommandName), e->shared_from_this(),
        CommandTarget::Position(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0)), false);
    EXPECT_EQ(gatherer.GetCommandFeedback(*e, command), config.GatherFeedback);
    gatherer.OnCommand(*e, command);
    auto* loop = dynamic_cast<GatherLoopAction*>(e->CurrentAction().get());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->RequestedCell(), PackedCell(4, 4));

    ResourceGathererConfig eager = OreConfig();
    eager.GatherOnCreate = true;
    SimEntity* started = w.Unit(w.viewer, PackedCell(5, 5), GathererParts(eager, {20}));
    EXPECT_NE(dynamic_cast<GatherLoopAction*>(started->CurrentAction().get()), nullptr);
}

TEST(ResourceGatherer, GathersAFieldIntoItsTankAndUnloadsAtAHostUntilTheFieldIsEmpty) {
    GatherWorld w;
    w.field->AddResource("ore", PackedCell(4, 1), 6);
    ResourceGathererConfig config = OreConfig();
    config.GatherSettings = {0, 2, 1, 25, 200};
    HandlerSwitchConfig switchConfig;
    BerthHostConfig hostConfig = DockConfig();
    hostConfig.HostKinds = config.GathererKinds;
    hostConfig.BerthOffset = Int3Offset(1024, 0, 0);
    std::vector<std::unique_ptr<Object>> hostParts = HostParts(hostConfig);
    hostParts.push_back(std::make_unique<Silo>());
    SimEntity* host = w.Unit(w.viewer, PackedCell(1, 5), std::move(hostParts));
    SimEntity* e = w.Unit(w.viewer, PackedCell(1, 1), GathererParts(config, {4}, &switchConfig));
    e->QueueAction(false, std::make_shared<GatherLoopAction>(*e, std::nullopt));
    w.Tick(600);
    EXPECT_EQ(host->Get<Silo>().received["ore"], 6);
    EXPECT_TRUE(w.field->cells.empty());
    EXPECT_TRUE(e->Get<ResourceGatherer>().IsEmpty());
    EXPECT_EQ(host->Get<RecordingHost>().Occupancy(), 0);
}

TEST(ResourceGatherer, TakesFromAFieldOnlyWhatItsStoragesHoldAndBringsItAllHome) {
    struct Case {
        const char* what;
        bool refusingStorage;
    };
    for (const Case c : {Case{"one tank", false}, Case{"a tank and a storage that refuses ore", true}}) {
        SCOPED_TRACE(c.what);
        GatherWorld w;
        w.field->AddResource("ore", PackedCell(4, 1), 24);
        ResourceGathererConfig config = OreConfig();
        config.GatherSettings = {0, 2, 1, 25, 200};
        HandlerSwitchConfig switchConfig;
        BerthHostConfig hostConfig = DockConfig();
        hostConfig.HostKinds = config.GathererKinds;
        hostConfig.BerthOffset = Int3Offset(1024, 0, 0);
        std::vector<std::unique_ptr<Object>> hostParts = HostParts(hostConfig);
        hostParts.push_back(std::make_unique<Silo>());
        SimEntity* host = w.Unit(w.viewer, PackedCell(1, 5), std::move(hostParts));
        auto gathererParts = [&] {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<HandlerSwitch>(&switchConfig));
            parts.push_back(std::make_unique<Tank>(4));
            if (c.refusingStorage) parts.push_back(std::make_unique<Tank>(4, std::set<std::string>{"gems"}));
            parts.push_back(std::make_unique<ResourceGatherer>(&config));
            return parts;
        };

        // Full for ore once the tank is: the other storage leaves no room for it.
        SimEntity* probe = w.Unit(w.viewer, PackedCell(6, 6), gathererParts());
        ResourceGatherer& loaded = probe->Get<ResourceGatherer>();
        loaded.FillStorages(*probe, {{"ore", 4}});
        EXPECT_TRUE(loaded.IsFullFor("ore"));
        EXPECT_TRUE(loaded.IsFull());
        EXPECT_EQ(loaded.IsFullFor("gems"), !c.refusingStorage);
        EXPECT_EQ(loaded.FillStorages(*probe, {{"ore", 2}}), (ResourceAmounts{{"ore", 2}})) << "what no storage takes";
        w.World().RemoveEntity(*probe);

        SimEntity* e = w.Unit(w.viewer, PackedCell(1, 1), gathererParts());
        ResourceGatherer& gatherer = e->Get<ResourceGatherer>();
        e->QueueAction(false, std::make_shared<GatherLoopAction>(*e, std::nullopt));
        for (int32_t tick = 0; tick < 4000 && (!w.field->cells.empty() || !gatherer.IsEmpty()); ++tick) {
            w.Tick();
            const int32_t onField = w.field->cells.empty() ? 0 : w.field->ContentsAt(PackedCell(4, 1)).Density;
            int32_t carried = 0;
            for (const ResourceStorage* storage : gatherer.Storages()) carried += storage->Total();
            ASSERT_EQ(onField + carried + host->Get<Silo>().received["ore"], 24) << "tick " << tick;
        }
        EXPECT_EQ(host->Get<Silo>().received["ore"], 24);
        EXPECT_TRUE(w.field->cells.empty());
        EXPECT_TRUE(gatherer.IsEmpty());
    }
}

TEST(ResourceGathererConfig, AnEmptyOrUnknownResourceListIsARulesError) {
    ResourceGathererConfig config;
    EXPECT_THROW(config.CheckResources({"ore"}), ContentError);
    config.Resources = {"ore", "gold", "gems", "mud"};
    try {
        config.CheckResources({"ore", "gems"});
        FAIL();
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string(ResourceGathererConfig::UnknownResourcesMessage) + "gold, mud");
    }
    config.Resources = {"gems"};
    EXPECT_NO_THROW(config.CheckResources({"ore", "gems"}));
}

} // namespace GatherTests
} // namespace Veltor::Common
