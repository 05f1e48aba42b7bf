// The outpost package's stealth units in its own matches: the computers of
// both factions plant their crawlers, disguise their infiltrators and jump
// with their jumpers; a
// planted crawler stays where it stands; a disguised infiltrator shows the
// neutral owner and a borrowed look to its enemies only; and two machines
// of the same match compute the same world.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/BotMatchCounters.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchMode.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwner.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeploy.h"
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBody.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {
namespace OutpostStealthTests {

namespace fs = std::filesystem;

void RegisterOutpostTypes(TypeRegistry& registry) {
    Common::HeadlessMatchContent::RegisterEngineAndCommon(registry);
    registry.AddModule("Veltor.Mods.Yarv2", &Yarv2::RegisterTypes);
}

fs::path OutpostPackage() { return fs::path(VELTOR_SOURCE_DIR) / "content" / "outpost"; }

// Loaded once: every match below runs on it.
std::shared_ptr<Common::HeadlessMatchContent> Outpost() {
    static const std::shared_ptr<Common::HeadlessMatchContent> content =
        std::make_shared<Common::HeadlessMatchContent>(OutpostPackage(), &RegisterOutpostTypes);
    return content;
}

// A skirmish of the two factions on Duel, on a seed where both computers
// field every stealth unit.
Common::HeadlessMatchSettings Duel(Common::HeadlessMatchMode mode) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = OutpostPackage();
    settings.Map = "Duel";
    settings.GameSeed = 2;
    settings.Bots = {{"", "vanguard", ""}, {"", "syndicate", ""}};
    settings.Mode = mode;
    return settings;
}

// What the units did, seen after every tick.
struct StealthWatch {
    void Observe(SimulationWorld& world) {
        for (auto [entity, deploy] : world.Components().All<TimedDeploy>()) {
            if (deploy->CurrentState() != TimedDeploy::DeployedState) {
                plantedAt.erase(entity->ID());
                continue;
            }
            plantedTicks += 1;
            const auto [at, first] = plantedAt.emplace(entity->ID(), entity->CenterPosition());
            if (!first && at->second != entity->CenterPosition()) plantedMoves += 1;
        }
        for (auto [entity, concealment] : world.Components().All<Concealment>()) {
            if (!concealment->IsActive()) continue;
            disguisedTicks += 1;
            const ApparentOwner& apparent = entity->Get<ApparentOwner>();
            ParticipantObject* owner = entity->Owner();
            if (apparent.EffectiveOwner() == nullptr || apparent.EffectiveOwner()->InternalName() != "Neutral")
                wrongOwner += 1;
            for (ParticipantObject* viewer : world.Participants()) {
                // One out of the match sees everything.
                if (!viewer->Playable() || viewer->IsNonPlaying()) continue;
                ParticipantObject* shown = apparent.EffectiveOwnerFor(viewer);
                const bool ownSide = viewer == owner;
                if (ownSide ? shown != owner : shown != apparent.EffectiveOwner()) wrongOwner += 1;
            }
            if (entity->Get<DisguiseBody>().ShownImage().has_value()) borrowedLook += 1;
        }
    }

    std::map<uint32_t, Int3Position> plantedAt;
    int64_t plantedTicks = 0;
    int64_t plantedMoves = 0;
    int64_t disguisedTicks = 0;
    int64_t wrongOwner = 0;
    int64_t borrowedLook = 0;
};

class OutpostStealthMatch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Common::HeadlessMatchRunner runner(Duel(Common::HeadlessMatchMode::Local), Outpost());
        runner.SetTickObserver([](SimulationWorld& world, int32_t) { watch_.Observe(world); });
        local_ = new Common::HeadlessMatchResult(runner.Run());
    }
    static void TearDownTestSuite() {
        delete local_;
        local_ = nullptr;
    }

    static inline Common::HeadlessMatchResult* local_ = nullptr;
    static inline StealthWatch watch_;
};

TEST_F(OutpostStealthMatch, TheComputersPlantCrawlersDisguiseInfiltratorsAndJumpAndTheMatchIsDecided) {
    ASSERT_TRUE(local_->Succeeded());
    EXPECT_TRUE(local_->OutcomeTick.has_value());
    ASSERT_EQ(local_->Bots.size(), 2u);
    // One match on one seed: a side beaten early may never field these, so
    // the two sides are counted together (scripts/package_matches.py holds
    // each faction to them over twenty seeds).
    const auto count = [](std::string_view kind) {
        int64_t total = 0;
        for (const Common::BotMatchCounters& bot : local_->Bots)
            if (const auto found = bot.Activity.find(kind); found != bot.Activity.end()) total += found->second;
        return total;
    };
    EXPECT_GE(count("deploy"), 1);
    EXPECT_GE(count("disguise"), 1);
    EXPECT_GE(count("relocation"), 1);
}

TEST_F(OutpostStealthMatch, APlantedCrawlerStaysWhereItPlantedItself) {
    ASSERT_GT(watch_.plantedTicks, 0);
    EXPECT_EQ(watch_.plantedMoves, 0);
}

TEST_F(OutpostStealthMatch, ADisguisedInfiltratorShowsTheNeutralOwnerAndABorrowedLookToItsEnemiesOnly) {
    ASSERT_GT(watch_.disguisedTicks, 0);
    EXPECT_EQ(watch_.wrongOwner, 0);
    EXPECT_GT(watch_.borrowedLook, 0);
}

// The host's two clients each view as their own participant; the disguise
// must not make their worlds differ.
TEST_F(OutpostStealthMatch, TwoLoopbackClientsComputeTheLocalMatchTickByTick) {
    const Common::HeadlessMatchResult loopback =
        Common::HeadlessMatchRunner(Duel(Common::HeadlessMatchMode::Loopback), Outpost()).Run();
    ASSERT_TRUE(loopback.Succeeded()) << *loopback.DesyncFrame;
    EXPECT_EQ(loopback.ObserverHashes, loopback.TickHashes);
    EXPECT_EQ(loopback.TickHashes, local_->TickHashes);
}

} // namespace OutpostStealthTests
} // namespace Veltor::Yarv2
