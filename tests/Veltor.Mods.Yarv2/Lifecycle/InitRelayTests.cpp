/*
 * Checks how child types are handed on when one entity replaces another. RelayWorld registers a
 * few entity types and makes entities with or without a ProvidedFlagInit; the tests then pass an
 * init set through ModifyReplacementInits and read back what was added. InitFlagProvider puts the
 * flag into the set a replacement is made from, and InitRelay on that replacement acts on it by
 * adding RelayedInits. The last test needs no running world and checks the rule on the relayed
 * type's name alone.
 */
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGathererConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitFlagProvider.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitRelay.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitRelayConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ProvidedFlagInit.h"
#include "Veltor.Mods.Yarv2/Lifecycle/RelayedInit.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {
namespace InitRelayTests {

using Common::Testing::RulesWorld;

// "miner"s whose gatherer names the "Yard" (two child spawners, one of them
// docking, and one spawner without child types), "drifter"s that name
// nothing and "loner"s with a relay but no gatherer.
struct RelayWorld {
    RelayWorld() {
        auto first = std::make_shared<ChildSpawnerConfig>();
        first->ChildTypes = {"slave", "overseer"};
        auto docking = std::make_shared<DockingChildSpawnerConfig>();
        docking->ChildTypes = {"drone"};
        auto empty = std::make_shared<ChildSpawnerConfig>();
        w.AddDescriptor("yard", {first, docking, empty});
        auto named = std::make_shared<Common::ResourceGathererConfig>();
        named->Resources = {"ore"};
        // The type is registered as "yard" but named "Yard" here, so the flagged case passes only
        // if the lookup ignores case.
        named->RelayedType = "Yard";
        auto unnamed = std::make_shared<Common::ResourceGathererConfig>();
        unnamed->Resources = {"ore"};
        auto relay = std::make_shared<InitRelayConfig>();
        w.AddDescriptor("miner", {named, relay});
        w.AddDescriptor("drifter", {unnamed, relay});
        w.AddDescriptor("loner", {relay});
        w.Start();
    }
    // Keeps three states apart: std::nullopt adds no flag init at all, while false adds one that
    // holds false.
    SimEntity& Make(const std::string& kind, std::optional<bool> flag) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        if (flag.has_value()) inits.Add(std::make_shared<ProvidedFlagInit>(*flag));
        return *w.File(w.World().CreateEntity(true, kind, inits), w.viewer);
    }

    RulesWorld w;
};

TEST(InitRelay, AFlaggedGathererHandsOnTheFirstChildTypeOfEachSpawnerOfItsNamedType) {
    struct Case {
        const char* name;
        const char* kind;
        std::optional<bool> flag;
        std::vector<std::string> relayed;
    };
    // In the flagged case the yard's first spawner offers "slave" and "overseer" but gives only
    // "slave", the docking one gives "drone", and the one without child types adds nothing. Each
    // later row takes away one condition and expects an empty list.
    const Case cases[] = {
        {"flagged", "miner", true, {"slave", "drone"}},
        {"made without the flag", "miner", std::nullopt, {}},
        {"made with a false flag", "miner", false, {}},
        {"no RelayedType", "drifter", true, {}},
        {"no gatherer", "loner", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelayWorld r;
        SimEntity& entity = r.Make(c.kind, c.flag);
        // The set starts empty, so whatever AllOf finds below was added by the relay.
        TypeIndexedSet inits;
        entity.Get<InitRelay>().ModifyReplacementInits(entity, inits);
        std::vector<std::string> relayed;
        for (const RelayedInit* init : inits.AllOf<RelayedInit>()) {
            relayed.push_back(init->ChildType);
            EXPECT_FALSE(init->Made);
        }
        // Comparing vectors checks the order too: the inits must follow the order of the spawners
        // in the yard's descriptor.
        EXPECT_EQ(relayed, c.relayed);
    }
}

TEST(InitRelay, TheFlagComesFromTheProviderOfTheEntityItWasMadeFrom) {
    RelayWorld r;
    SimEntity& before = r.Make("drifter", std::nullopt);
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(*r.w.viewer));
    // The provider writes into the same set that "miner" is created from next, which is how the
    // flag gets from one entity to the other.
    InitFlagProvider().ModifyReplacementInits(before, inits);
    SimEntity& after = *r.w.File(r.w.World().CreateEntity(true, "miner", inits), r.w.viewer);
    EXPECT_EQ(after.Get<InitRelay>().Flag(), 1);
    // A miner made without the provider reads 0, so the 1 above came through the inits.
    EXPECT_EQ(r.Make("miner", std::nullopt).Get<InitRelay>().Flag(), 0) << "default 0";
}

TEST(InitRelay, TheRulesRefuseARelayedTypeThatNamesNoEntityType) {
    struct Case {
        const char* relayed;
        bool loads;
    };
    const Case cases[] = {{"", true}, {"Yard", true}, {"quarry", false}};
    auto rules = ::Veltor::Testing::LintRules({{"yard", {}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relayed);
        Common::ResourceGathererConfig config;
        config.RelayedType = c.relayed;
        if (c.loads) {
            EXPECT_NO_THROW(config.CheckRelayedType(*rules, "miner"));
            continue;
        }
        // The exception is caught by hand because its text matters: it must name both the entity
        // type that holds the setting and the type that was not found. ADD_FAILURE covers the case
        // where nothing is thrown.
        try {
            config.CheckRelayedType(*rules, "miner");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("'miner'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'quarry'"), std::string::npos) << e.what();
        }
    }
}

} // namespace InitRelayTests
} // namespace Veltor::Yarv2
