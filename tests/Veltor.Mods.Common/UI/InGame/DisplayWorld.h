/*
 * Builds a small match world whose session clients and participants agree in index and name, ready
 * for panels that list players, teams and statistics. The DisplayWorld constructor fills the
 * session first, then makes the world over it, hands over the participants, and last builds their
 * entities. The world owns the participants; observer and players are plain pointers into it and
 * are valid as long as it lives.
 */
#pragma once

// A map world for the participant display panels: four players (clients 1
// to 4, the first local) in the teams the test gives, the observer that
// stands for everyone (not playable), and a spectator client (6) without a
// participant. Each player's own entity holds statistics; the session
// gives the teams.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::DisplayTesting {

// Answers with fixed values and drops the commands it is given. The session member is public so
// that DisplayWorld can fill it before the world is made.
class DisplaySession final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 1; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    // Points at the member itself, so later changes to the session are seen through a pointer
    // obtained earlier.
    const SessionInfo* Session() const override { return &session; }
    SessionInfo session;
};

// No translations: the panels' texts are their keys.
inline void UseKeysAsTexts() {
    static const ::Veltor::Testing::MemoryFileSystem none{{"displays.ftl", ""}};
    const std::vector<std::string> files = {"displays.ftl"};
    // This sets up the one shared Localization, so each DisplayWorld does it again and does not
    // rely on what another test left there.
    Localization::Shared().Initialize("en", files, none);
}

struct DisplayWorld {
    // One team number per player (the player count is the list's size).
    explicit DisplayWorld(std::vector<int32_t> teams = {1, 1, 2, 2}, int32_t optionFlags = 0) {
        UseKeysAsTexts();
        // The entry is set before the lookup is made from the table, so it is there from the
        // start.
        table.Set("world", EntityDescriptor::FromConfigs("world", {}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        auto map = ::Veltor::Testing::LoadTestMap(*content, 8, 8, "1,1,6,6");
        // Set while the map is still at hand; it is moved into the world below.
        map->OptionFlags = optionFlags;
        for (std::size_t i = 0; i < teams.size(); ++i) {
            SessionClient client;
            // Clients count from 1 and slots from 0. For i = 2 with the default teams, the client
            // has index 3, name "client3", slot "Multi2" and team 2.
            client.Index = static_cast<int32_t>(i) + 1;
            client.Name = "client" + std::to_string(i + 1);
            client.Slot = "Multi" + std::to_string(i);
            client.SlotValueB = teams[i];
            manager.session.Clients.push_back(client);
        }
        SessionClient spectator;
        // Stays apart from the players' indexes for up to five teams; a sixth player would also
        // get index 6.
        spectator.Index = 6;
        spectator.Name = "watcher";
        manager.session.Clients.push_back(spectator);
        world = std::make_unique<SimulationWorld>(std::move(map), &manager, WorldKind::Match);

        std::vector<std::unique_ptr<ParticipantObject>> all;
        ParticipantSetup everyone;
        everyone.InternalName = "Everyone";
        everyone.DisplayName = "Everyone";
        everyone.Playable = false;
        everyone.Spectating = true;
        // The observer goes in first, so players start at position 1 of this list.
        all.push_back(std::make_unique<ParticipantObject>(*world, everyone));
        for (std::size_t i = 0; i < teams.size(); ++i) {
            ParticipantSetup setup;
            // The same text as the client's slot above, and ClientIndex below repeats the client's
            // index. Change both loops together, or players and clients no longer match.
            setup.InternalName = "Multi" + std::to_string(i);
            setup.DisplayName = "P" + std::to_string(i + 1);
            setup.FactionName = i % 2 == 0 ? "north" : "south";
            setup.ClientIndex = static_cast<int32_t>(i) + 1;
            // Adds i to the last byte, so the colours differ: 0xFF102030 for the first player,
            // 0xFF102031 for the second.
            setup.Colour = ArgbColor(0xFF102030u + static_cast<uint32_t>(i));
            all.push_back(std::make_unique<ParticipantObject>(*world, setup));
        }
        // The plain pointers are taken before the list is moved away. Moving the owning pointers
        // leaves the objects where they are, so these stay valid.
        observer = all[0].get();
        for (std::size_t i = 1; i < all.size(); ++i) players.push_back(all[i].get());
        // The first player becomes the local one, so teams must hold at least one entry.
        world->SetParticipants(std::move(all), players[0]);
        // Entities are built after the world has its participants. The observer gets no parts and
        // so no statistics.
        observer->BuildParticipantEntity({});
        for (ParticipantObject* player : players) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ParticipantStatistics>());
            player->BuildParticipantEntity(std::move(parts));
        }
    }
    // Destroys the world first, while the manager, content, lookup and table it was built with
    // still exist.
    ~DisplayWorld() { world.reset(); }

    // Position 0 is the local player. A position past the last player throws std::out_of_range,
    // and the observer cannot be reached this way.
    ParticipantStatistics& Statistics(std::size_t player) { return *ParticipantStatistics::Of(players.at(player)); }

    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    DisplaySession manager;
    std::unique_ptr<SimulationWorld> world;
    ParticipantObject* observer = nullptr;
    std::vector<ParticipantObject*> players;
};

} // namespace Veltor::Common::DisplayTesting
