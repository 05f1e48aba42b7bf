/*
 * Builds a match in two steps. Prepare turns the texts and the component configurations into a
 * descriptor lookup, a map, its rules and a preview; Start moves that map into a simulation world,
 * preparing the defaults first when no map is waiting. SeatedIn and Seat fill the session inside
 * the manager, which serves the world and can be handed to the host's side as well, so clients and
 * seed go in before Start. Factions, extra configurations and descriptors are gathered in Prepare,
 * and entries added to those lists afterwards do not reach the prepared map.
 */
#pragma once

// A small match for the set-up tests: a 12 x 12 map whose players section
// and placed entities a test gives, rules whose world descriptor holds the
// factions, the spawn point assignment and the participants' set-up (then a
// probe that notes the participants' generator's next value), and a command
// manager that hands out the test's game setup.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MatchParticipantsSetupConfig.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

// Drops commands and keeps the frame numbers at 0, since the tests look at the set-up and not at
// play. What varies is the public session and localIndex, which a test fills before the world is
// built.
class SessionManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    // Read from the session at each call, so the world gets the seed that is there when it asks.
    int32_t SessionRandomSeed() const override { return session.GlobalSettings.RandomSeed; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    // Gives no value for any id. Options that a test sets sit in the session's GlobalSettings and
    // are reached through Session().
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::optional<int32_t> LocalClientIndex() const override { return localIndex; }
    const SessionInfo* Session() const override { return &session; }
    SessionInfo session;
    // Empty means that there is no local client, and the world then has no local participant. A
    // value is compared with the client's Index and is not a position in the list: with clients 1,
    // 2 and 3, the value 2 means the second.
    std::optional<int32_t> localIndex;
};

// A client seated in the slot, with its faction choice, spawn choice and team.
inline SessionClient SeatedIn(std::string slot, int32_t index, std::string faction, int32_t spawn = 0,
                              int32_t team = 0) {
    SessionClient client;
    client.Index = index;
    client.Name = "client" + std::to_string(index);
    client.Slot = std::move(slot);
    client.ChoiceText = std::move(faction);
    // Spawn 0 leaves the point to be drawn, and team 0 means no team, so two players of team 0 are
    // enemies.
    client.SlotValueA = spawn;
    client.SlotValueB = team;
    return client;
}

// Adds one slot per seated client, in order, and the clients.
inline void Seat(SessionInfo& session, const std::vector<SessionClient>& clients) {
    for (const SessionClient& client : clients) {
        // A client without a slot is still added to the clients, and a slot that is already there
        // is not added twice. Calls add to the session and clear nothing.
        if (client.Slot && !session.Slots.Contains(*client.Slot)) {
            SessionSlot slot;
            slot.Key = *client.Slot;
            session.Slots.Add(slot.Key, slot);
        }
        session.Clients.push_back(client);
    }
}

// Does nothing. It gives a configuration an object to return from Create when the configuration
// itself is what counts.
class Inert final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Inert>("Inert");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Puts one faction into the rules. The faction is read from the configuration through
// FactionSource, so the object it creates can stay inert.
class TestFaction final : public ComponentConfig, public FactionSource {
public:
    explicit TestFaction(FactionInfo faction) : faction_(std::move(faction)) {}
    const FactionInfo& Faction() const override { return faction_; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestFaction>("TestFaction").Base<ComponentConfig>().Interface<FactionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FactionInfo faction_;
};

// Notes the next value of the participants' generator after the set-up.
class DrawProbe final : public Object, public ParticipantCreator {
public:
    // The target is not owned and must outlive the probe; MatchWorld passes its own probedNext.
    explicit DrawProbe(std::optional<uint32_t>* next) : next_(next) {}
    void CreateParticipants(SimulationWorld&, MtRandom& random) override {
        *next_ = static_cast<uint32_t>(random.Next());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DrawProbe>("DrawProbe").Interface<ParticipantCreator>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::optional<uint32_t>* next_;
};

// "north" and "south" are offered; "Random" stands for either; "hidden"
// is not offered in the lobby.
inline std::vector<FactionInfo> DefaultFactions() {
    // The third field tells whether the lobby offers the faction, and the fourth lists what a
    // random entry can become: "Random" is shown as "Any" and leaves out "hidden".
    return {{"north", "North", true, {}},
            {"south", "South", true, {}},
            {"Random", "Any", true, {"north", "south"}},
            {"hidden", "Hidden", false, {}}};
}

// The map's own parties (Neutral owns the world; Creeps fights every seat)
// and three seats.
inline constexpr std::string_view DefaultPlayers =
    "PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n\tFaction: Random\n"
    "PlayerReference@Creeps:\n\tName: Creeps\n\tFaction: Random\n\tEnemies: Multi0, Multi1, Multi2\n"
    "PlayerReference@Multi0:\n\tName: Multi0\n\tPlayable: true\n\tFaction: Random\n"
    "PlayerReference@Multi1:\n\tName: Multi1\n\tPlayable: true\n\tFaction: Random\n"
    "PlayerReference@Multi2:\n\tName: Multi2\n\tPlayable: true\n\tFaction: Random\n";

// One point for each default seat, all inside the 12 x 12 map, so three seated clients can have
// different ones.
inline constexpr std::string_view ThreeSpawnPoints =
    "A: spawn\n\tLocation: 2,2\nB: spawn\n\tLocation: 9,2\nC: spawn\n\tLocation: 9,9\n";

// Parses indented text and takes its top-level nodes as the entries, so a "PlayerReference@Multi0"
// block becomes one entry with its indented lines below it. The node made around them serves just
// to reach that list.
inline TextEntryList EntriesOf(std::string_view text, std::string_view name) {
    return TextEntryList(
        TextNode(SharedText(), ParseTextString(text, SharedText(std::string(name)), true)).ChildArray());
}

struct MatchWorld {
    using Extra = std::vector<std::shared_ptr<ComponentConfig>>;

    MatchWorld() = default;
    // The factory made in Prepare captures this, and the world is given the address of manager, so
    // a copied or moved object would leave them pointing at the old one.
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;
    ~MatchWorld() {
        // The world goes first, as it runs on what the others hold. The content was built over the
        // lookup, so the lookup is released last.
        world.reset();
        preview.reset();
        content.reset();
        lookup.reset();
    }

    // The rules and the map; then the host's side may run on Preview() and
    // Rules(), and Start builds the world.
    void Prepare(std::string_view players = DefaultPlayers, std::string_view entities = ThreeSpawnPoints) {
        ReadOnlyLookup::Table table;
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        // The order of this list matters for the draws: the probe stands behind the set-up so that
        // it notes the value after the set-up's last draw.
        for (const FactionInfo& f : factions) configs.push_back(std::make_shared<TestFaction>(f));
        configs.push_back(spawns);
        configs.push_back(setup);
        // The probe writes into this object and not into itself, so a test can read the value
        // without finding the probe in the world.
        configs.push_back(std::make_shared<::Veltor::Testing::FactoryConfig>(
            [this](EntityInitContext&) { return std::make_unique<DrawProbe>(&probedNext); }));
        // A test's own configurations stand behind the probe, which keeps them from coming between
        // it and the set-up.
        for (const auto& c : worldExtra) configs.push_back(c);
        table.Set("world", EntityDescriptor::FromConfigs("world", std::move(configs)));
        table.Set("player", EntityDescriptor::FromConfigs("player", playerExtra));
        for (auto& [name, descriptorConfigs] : descriptors)
            table.Set(name, EntityDescriptor::FromConfigs(name, descriptorConfigs));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        map = ::Veltor::Testing::LoadTestMap(*content, 12, 12, "0,0,12,12");
        // The error about a missing world owner names the map by this title, and a test searches
        // the message for it.
        map->Title = "Tiny Isle";
        // Tests edit the default players text by searching for exact lines with fixed lengths, so
        // a change to its spelling or tabs breaks those edits.
        map->FirstEntryList = EntriesOf(players, "players");
        map->EntityEntries = EntriesOf(entities, "entities");
        // Taken while the map is still here, as Start gives the map away. The shared pointer keeps
        // the rules available to the host's side.
        rules = map->Rules();
        // Made last, because it is built from the map and needs the title and the entry lists to
        // be set.
        preview = std::make_unique<MapEntry>(*map, nullptr, nullptr);
    }
    void Start() {
        // A map prepared from a test's own text is kept. The move below leaves the pointer null,
        // so a second Start would prepare another map from the default texts.
        if (map == nullptr) Prepare();
        world = std::make_unique<SimulationWorld>(std::move(map), &manager, WorldKind::Match);
    }

    std::vector<FactionInfo> factions = DefaultFactions();
    std::shared_ptr<SpawnPointAssignmentConfig> spawns = std::make_shared<SpawnPointAssignmentConfig>();
    std::shared_ptr<MatchParticipantsSetupConfig> setup = std::make_shared<MatchParticipantsSetupConfig>();
    Extra worldExtra;
    // The participants' entities' configurations.
    Extra playerExtra;
    std::vector<std::pair<std::string, Extra>> descriptors;
    // Empty until the probe has run, so a test checks that there is a value before comparing it.
    std::optional<uint32_t> probedNext;
    // Declared before world, so it is destroyed after the world that uses it.
    SessionManager manager;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    // Null before Prepare and again after Start.
    std::unique_ptr<GridMap> map;
    std::shared_ptr<const MapRules> rules;
    std::unique_ptr<MapEntry> preview;
    std::unique_ptr<SimulationWorld> world;
};

} // namespace Veltor::Common::Testing
