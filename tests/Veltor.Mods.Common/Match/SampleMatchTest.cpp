// The bundled sample content as a whole: its rules load, every kind it
// defines can be built in a world on its two-player map, and two computer
// players build their bases on it, the same way for the same seeds.

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/LocalRandomSeedSource.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include "MatchWorld.h"
#include "SampleContent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SampleMatchTestDetail {

constexpr std::string_view DuelTitle = "Duel";

using Testing::SampleContent;

SessionClient BotIn(std::string slot, int32_t index, std::string faction) {
    SessionClient client = Testing::SeatedIn(std::move(slot), index, std::move(faction));
    client.Bot = "skirmish";
    client.BotControllerIndex = 0;
    return client;
}

TEST(SampleContent, TheRulesLoadWithBothFactionsAndTheirWeapons) {
    SampleContent sample;
    std::shared_ptr<const RuleSet> rules = RuleSet::WithTileSet(*sample.content, "sample");
    ASSERT_NE(rules, nullptr);
    std::vector<std::string> factions;
    for (const FactionConfig* f : rules->Descriptors()["world"].ConfigsOfType<FactionConfig>())
        factions.push_back(f->InternalName);
    EXPECT_EQ(factions, (std::vector<std::string>{"crimson", "azure", "Random"}));
    for (const std::string faction : {"crimson", "azure"})
        for (const std::string kind : {"hq", "generator", "refinery", "factory", "hauler"})
            EXPECT_NE(rules->Descriptors().TryGetValue(faction + "-" + kind), nullptr) << faction << "-" << kind;
    ASSERT_EQ(rules->Weapons().Count(), 4u);
    // Each weapon's warheads: the damage, and the flash where it hits.
    for (const auto& [name, weapon] : rules->Weapons()) {
        EXPECT_NE(weapon->projectile, nullptr) << name;
        EXPECT_EQ(weapon->warheads.size(), 2u) << name;
    }
}

TEST(SampleContent, EveryKindBuildsInAWorldOnTheDuelMap) {
    SampleContent sample;
    const std::string mapId = sample.MapId(DuelTitle);
    ASSERT_FALSE(mapId.empty());
    Testing::SessionManager manager;
    manager.localIndex = 0;
    SessionClient observer;
    observer.Index = 0;
    observer.Name = "observer";
    manager.session.Clients.push_back(observer);
    Testing::Seat(manager.session, {BotIn("Multi0", 1, "crimson"), BotIn("Multi1", 2, "azure")});
    manager.session.GlobalSettings.RandomSeed = 7;
    auto world = std::make_unique<SimulationWorld>(mapId, *sample.content, &manager, WorldKind::Match);
    world->LoadComplete();
    // Clicks on the sample's world view select and command by default.
    EXPECT_NE(TypeCast<SelectionCommandInputMode>(world->InputMode()), nullptr);

    std::vector<ParticipantObject*> players;
    for (ParticipantObject* p : world->Participants())
        if (p->IsBot()) players.push_back(p);
    ASSERT_EQ(players.size(), 2u);
    // The start sets stand at both starts: a headquarters each, with its
    // vehicles.
    std::vector<std::string> kinds;
    for (const std::string& name : world->EntityDescriptors()->Keys()) {
        if (name == "world" || name == "player" || name == "spawn") continue;
        // The map editor's world and players are no kinds to place.
        if (name == "editorworld" || name == "editorplayer") continue;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*players[name.starts_with("azure") ? 1 : 0]));
        inits.Add(std::make_shared<LocationInit>(PackedCell(24, 20)));
        EXPECT_NO_THROW(world->CreateEntityInWorld(name, inits)) << name;
        kinds.push_back(name);
    }
    EXPECT_EQ(kinds.size(), 14u);
    world.reset();
}

// Client 0 watches and controls both bots; what its bots issue reaches the
// world as client 0's commands after the tick, as a local game's frames
// would carry them.
class MatchManager final : public WorldCommandManager, public LocalRandomSeedSource {
public:
    // The computer players' generator is seeded as the world is built: its
    // modules draw from it while they are made.
    std::optional<int32_t> LocalRandomSeed() const override { return aiSeed; }
    void IssueCommand(const CommandRecord& command) override { outbox.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return session.GlobalSettings.RandomSeed; }
    int32_t NetworkFrame() const override { return frame; }
    int32_t CatchUpTargetFrame() const override { return frame; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::optional<int32_t> LocalClientIndex() const override { return 0; }
    const SessionInfo* Session() const override { return &session; }

    SessionInfo session;
    std::vector<CommandRecord> outbox;
    int32_t frame = 0;
    std::optional<int32_t> aiSeed;
};

// What one bot did over a match.
struct BotRecord {
    std::set<std::string> KindsOwned;
    int32_t Commands = 0;
};

// A match of the two bots on the duel map for a number of ticks: the
// per-tick sync hashes, the command stream and what each bot owned.
struct SampleMatch {
    SampleMatch(int32_t gameSeed, int32_t aiSeed, int32_t ticks) {
        const std::string mapId = sample.MapId(DuelTitle);
        SessionClient observer;
        observer.Index = 0;
        observer.Name = "observer";
        manager.session.Clients.push_back(observer);
        Testing::Seat(manager.session, {BotIn("Multi0", 1, "crimson"), BotIn("Multi1", 2, "azure")});
        manager.session.GlobalSettings.RandomSeed = gameSeed;
        // The computer players draw from the world's second generator.
        manager.aiSeed = aiSeed;
        world = std::make_unique<SimulationWorld>(mapId, *sample.content, &manager, WorldKind::Match);
        world->LoadComplete();
        for (ParticipantObject* p : world->Participants())
            if (p->IsBot()) bots.push_back(p);
        records.resize(bots.size());
        while (world->FrameNumber() < ticks) Step();
    }
    ~SampleMatch() {
        manager.outbox.clear();
        world.reset();
    }

    void Step() {
        ++manager.frame;
        world->Tick();
        std::vector<CommandRecord> issued = std::move(manager.outbox);
        manager.outbox.clear();
        for (const CommandRecord& command : issued) {
            const std::shared_ptr<SimEntity>& subject = command.Subject();
            if (subject == nullptr || subject->Disposed()) continue;
            for (std::size_t i = 0; i < bots.size(); ++i)
                if (subject->Owner() == bots[i]) ++records[i].Commands;
            commands.push_back(fmt::format("{} {} {}", world->FrameNumber(), command.Name(), subject->ID()));
            subject->DeliverCommand(command);
        }
        for (SimEntity& e : world->Components().EntitiesWith<Health>())
            for (std::size_t i = 0; i < bots.size(); ++i)
                if (e.InWorld() && e.Owner() == bots[i]) records[i].KindsOwned.insert(e.DescriptorName());
        hashes.push_back(world->SyncHash());
    }

    SampleContent sample;
    MatchManager manager;
    std::unique_ptr<SimulationWorld> world;
    std::vector<ParticipantObject*> bots;
    std::vector<BotRecord> records;
    std::vector<int32_t> hashes;
    std::vector<std::string> commands;
};

constexpr int32_t MatchTicks = 1500;

// One match per seed, shared by the checks below.
class SampleMatchTest : public ::testing::TestWithParam<int32_t> {
protected:
    static const SampleMatch& MatchOf(int32_t seed) {
        static std::map<int32_t, std::unique_ptr<SampleMatch>> matches;
        std::unique_ptr<SampleMatch>& match = matches[seed];
        if (match == nullptr) match = std::make_unique<SampleMatch>(seed, seed * 7 + 1, MatchTicks);
        return *match;
    }
};

TEST_P(SampleMatchTest, EachBotPlacesPowerEconomyAndAFactoryOfItsFaction) {
    const SampleMatch& match = MatchOf(GetParam());
    ASSERT_EQ(match.records.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string faction = match.bots[i]->FactionName();
        const std::string other = faction == "crimson" ? "azure" : "crimson";
        const BotRecord& r = match.records[i];
        for (const std::string kind : {"hq", "generator", "refinery", "factory"}) {
            EXPECT_TRUE(r.KindsOwned.contains(faction + "-" + kind)) << faction << " " << kind;
            EXPECT_FALSE(r.KindsOwned.contains(other + "-" + kind)) << faction << " " << kind;
        }
        EXPECT_GT(r.Commands, 0) << faction;
    }
    EXPECT_EQ(match.bots[0]->FactionName(), "crimson");
    EXPECT_EQ(match.bots[1]->FactionName(), "azure");
}

TEST_P(SampleMatchTest, EqualSeedsGiveEqualHashesAndAnotherComputerSeedAnotherCommandStream) {
    const SampleMatch& match = MatchOf(GetParam());
    const SampleMatch again(GetParam(), GetParam() * 7 + 1, MatchTicks);
    ASSERT_EQ(match.hashes.size(), static_cast<std::size_t>(MatchTicks));
    EXPECT_EQ(again.hashes, match.hashes);
    const SampleMatch other(GetParam(), GetParam() * 7 + 2, MatchTicks);
    EXPECT_NE(other.commands, match.commands);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SampleMatchTest, ::testing::Values(11, 23));

} // namespace SampleMatchTestDetail
} // namespace Veltor::Common
