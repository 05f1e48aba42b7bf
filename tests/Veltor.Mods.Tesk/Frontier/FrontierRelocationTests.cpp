// The frontier package's relocations in its own matches: the computers of
// both factions jump with their rangers and send groups of them with their
// beacons; a ranger's own jump never lands beyond its reach, a beacon's
// group lands together, and two machines of the same match compute the
// same world. The beacon's cell marks are in the package's sequences.

#include "FrontierPackage.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Tooling/BotMatchCounters.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchMode.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationTargetMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {
namespace FrontierRelocationTests {

namespace fs = std::filesystem;

using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

std::shared_ptr<Common::HeadlessMatchContent> Frontier() {
    static const std::shared_ptr<Common::HeadlessMatchContent> content =
        std::make_shared<Common::HeadlessMatchContent>(FrontierFolder(), &RegisterFrontierModules);
    return content;
}

// The two factions on Duel, on a seed where both computers field rangers
// and one of them a beacon.
Common::HeadlessMatchSettings Duel(Common::HeadlessMatchMode mode, int32_t seed = 1) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = FrontierFolder();
    settings.Map = "Duel";
    settings.GameSeed = seed;
    settings.Bots = {{"", "dominion", ""}, {"", "covenant", ""}};
    settings.Mode = mode;
    return settings;
}

// How the relocators moved, seen after every tick. A move of more than one
// cell in a tick is a relocation: the ranger's own when its cooldown has
// just started again (and counted once since, in the same tick), a
// group's otherwise.
struct RelocationWatch {
    struct Jump {
        PackedCell From;
        PackedCell To;
        int32_t Radius;
    };
    struct GroupMove {
        int32_t Tick;
        PackedCell From;
        PackedCell To;
    };
    static constexpr int32_t BurstTicks = 25;

    void Observe(SimulationWorld& world, int32_t tick) {
        if (!tilesChecked) {
            tilesChecked = true;
            sequencesShown = Common::ShownSequences(world) != nullptr;
            for (const char* sequence : {"valid", "blocked", "source"}) {
                const GroupRelocationTargetMode::Tile tile =
                    GroupRelocationTargetMode::ResolveTile(Common::ShownSequences(world), "relocation-tiles", sequence);
                if (sequencesShown && tile.Sprite == nullptr) ++missingTiles;
            }
        }
        for (auto [entity, relocation] : world.Components().All<EntityCellTargetComponent>()) {
            if (!entity->InWorld()) continue;
            const PackedCell now = entity->Location();
            const auto [at, first] = lastCell.emplace(entity->ID(), now);
            const PackedCell before = at->second;
            at->second = now;
            if (first || std::max(std::abs(now.X() - before.X()), std::abs(now.Y() - before.Y())) <= 1) continue;
            const CooldownComponent& cooldown = entity->Get<CooldownComponent>();
            if (cooldown.RemainingTicks() >= cooldown.CooldownLength() - 1) {
                selfJumps.push_back({before, now, relocation->Config().Radius});
            } else {
                groupMoves.push_back({tick, before, now});
            }
        }
    }

    // The group moves in bursts: a member busy when the group is sent
    // finishes its step first, so a group lands over a few ticks.
    std::vector<std::vector<GroupMove>> Groups() const {
        std::vector<std::vector<GroupMove>> groups;
        for (const GroupMove& move : groupMoves) {
            if (groups.empty() || move.Tick - groups.back().front().Tick > BurstTicks) groups.emplace_back();
            groups.back().push_back(move);
        }
        return groups;
    }

    std::map<uint32_t, PackedCell> lastCell;
    std::vector<Jump> selfJumps;
    std::vector<GroupMove> groupMoves;
    bool tilesChecked = false;
    bool sequencesShown = false;
    int32_t missingTiles = 0;
};

class FrontierRelocationMatch : public testing::Test {
protected:
    // The first of a few seeds where a beacon sends a group of several: a
    // change of balance elsewhere moves which match that is.
    static void SetUpTestSuite() {
        for (int32_t seed = 1; seed <= 12; ++seed) {
            delete local_;
            watch_ = RelocationWatch();
            Common::HeadlessMatchRunner runner(Duel(Common::HeadlessMatchMode::Local, seed), Frontier());
            runner.SetTickObserver([](SimulationWorld& world, int32_t tick) { watch_.Observe(world, tick); });
            local_ = new Common::HeadlessMatchResult(runner.Run());
            seed_ = seed;
            bool several = false;
            for (const std::vector<RelocationWatch::GroupMove>& group : watch_.Groups()) several |= group.size() >= 2;
            if (several) break;
        }
    }
    static void TearDownTestSuite() {
        delete local_;
        local_ = nullptr;
    }

    static int64_t Count(const Common::BotMatchCounters& bot, std::string_view kind) {
        const auto found = bot.Activity.find(kind);
        return found != bot.Activity.end() ? found->second : 0;
    }

    static inline Common::HeadlessMatchResult* local_ = nullptr;
    static inline int32_t seed_ = 1;
    static inline RelocationWatch watch_;
};

TEST_F(FrontierRelocationMatch, BothComputersJumpWithRangersAGroupIsSentAndTheMatchIsDecided) {
    ASSERT_TRUE(local_->Succeeded());
    EXPECT_TRUE(local_->OutcomeTick.has_value());
    EXPECT_FALSE(local_->LimitReached);
    ASSERT_EQ(local_->Bots.size(), 2u);
    int64_t groups = 0;
    for (const Common::BotMatchCounters& bot : local_->Bots) {
        EXPECT_GE(Count(bot, "relocation"), 1) << "each faction's computer jumps with its rangers";
        groups += Count(bot, "group relocation");
    }
    EXPECT_GE(groups, 1) << "a beacon sends a group";
    EXPECT_FALSE(watch_.selfJumps.empty());
    EXPECT_FALSE(watch_.groupMoves.empty());
}

TEST_F(FrontierRelocationMatch, ARangersOwnJumpLandsWithinItsReach) {
    ASSERT_FALSE(watch_.selfJumps.empty());
    for (const RelocationWatch::Jump& jump : watch_.selfJumps) {
        const int32_t dx = jump.To.X() - jump.From.X();
        const int32_t dy = jump.To.Y() - jump.From.Y();
        EXPECT_LE(dx * dx + dy * dy, jump.Radius * jump.Radius)
            << "from " << jump.From.ToString() << " to " << jump.To.ToString();
    }
}

TEST_F(FrontierRelocationMatch, AGroupLandsInItsFormation) {
    int32_t several = 0;
    for (const std::vector<RelocationWatch::GroupMove>& group : watch_.Groups()) {
        if (group.size() < 2) continue;
        ++several;
        // Each member keeps its place in the formation, give or take the
        // step it finished and a landing cell that was taken.
        const int32_t dx = group[0].To.X() - group[0].From.X();
        const int32_t dy = group[0].To.Y() - group[0].From.Y();
        for (const RelocationWatch::GroupMove& move : group)
            EXPECT_LE(std::abs(move.To.X() - move.From.X() - dx) + std::abs(move.To.Y() - move.From.Y() - dy), 4)
                << "from " << move.From.ToString() << " to " << move.To.ToString() << " at tick " << move.Tick;
    }
    EXPECT_GE(several, 1) << "a group of several rangers is sent";
}

TEST_F(FrontierRelocationMatch, TheBeaconsCellMarksAreInThePackagesSequences) {
    ASSERT_TRUE(watch_.tilesChecked);
    EXPECT_EQ(watch_.missingTiles, 0);
}

// The host's two clients each view as their own participant; the jumps,
// which the computers aim at what they see, must not make their worlds
// differ.
TEST_F(FrontierRelocationMatch, TwoLoopbackClientsComputeTheLocalMatchTickByTick) {
    const Common::HeadlessMatchResult loopback =
        Common::HeadlessMatchRunner(Duel(Common::HeadlessMatchMode::Loopback, seed_), Frontier()).Run();
    ASSERT_TRUE(loopback.Succeeded()) << *loopback.DesyncFrame;
    EXPECT_EQ(loopback.ObserverHashes, loopback.TickHashes);
    EXPECT_EQ(loopback.TickHashes, local_->TickHashes);
}

} // namespace FrontierRelocationTests
} // namespace Veltor::Tesk
