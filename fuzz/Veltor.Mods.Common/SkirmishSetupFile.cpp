// Bytes as the saved setup of a local game's lobby, restored for the first
// of two clients of a small lobby (map-a with four slots and two bots, and
// a bot already in it). The restore either applies a whole setup that
// holds together or leaves the lobby exactly as it was; no error but a
// read error's false escapes it.

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/Server/SkirmishSetupStore.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Worlds/TestLobbyRules.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace Veltor;
using Common::SkirmishSetupStore;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

// The map rules the restore is judged against. Slot names and bot permissions must match the slots
// added to the lobby in the entry point.
std::shared_ptr<Veltor::Testing::TestLobbyRules> MakeSetupRules() {
    auto rules = std::make_shared<Veltor::Testing::TestLobbyRules>();
    for (int32_t i = 0; i < 4; ++i) {
        PlayerReference definition;
        definition.Name = "Multi" + std::to_string(i);
        definition.Playable = true;
        definition.AllowBots = i != 0;
        // Multi3 alone has a locked handicap, which is why CheckRestoredLobby exempts that slot
        // from its SlotValueC test.
        definition.LockHandicap = i == 3;
        // Spawn points run from 1 to 4, leaving 0 free to mean none chosen in the check below.
        definition.Spawn = i + 1;
        rules->Definitions.push_back(definition);
    }
    rules->FactionList = {{"Random", true}, {"north", true}, {"hidden", false}};
    rules->BotList = {{"easy", "Easy AI"}, {"hard", "Hard AI"}};
    return rules;
}

// Every slot held once, spawn points in range and used once, handicaps
// allowed, and no placeholder bot index left.
void CheckRestoredLobby(const SessionInfo& lobby) {
    std::set<std::string> slots;
    std::set<int32_t> spawns;
    for (const SessionClient& client : lobby.Clients) {
        Check(client.Index >= 0);
        // A client without a slot must be human, and its slot values are not looked at.
        if (!client.Slot) {
            Check(!client.IsBot());
            continue;
        }
        Check(lobby.Slots.Find(*client.Slot) != nullptr);
        // insert reports false for a key already present, so a second client in the same slot
        // fails here.
        Check(slots.insert(*client.Slot).second);
        Check(client.SlotValueA >= 0 && client.SlotValueA <= 4);
        // Zero may be shared by several clients; a value from 1 to 4 may appear once. Two clients
        // with 0 pass, two with 3 fail.
        if (client.SlotValueA != 0) Check(spawns.insert(client.SlotValueA).second);
        // Elsewhere the value must be a multiple of 5 up to 95: 95 passes, 97 and 100 do not.
        if (*client.Slot != "Multi3")
            Check(client.SlotValueC >= 0 && client.SlotValueC <= 95 && client.SlotValueC % 5 == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::PreferMemoryTempFolder();
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("skirmish-setup-fuzz-" + std::to_string(::getpid()) + ".yaml");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the restore opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const std::shared_ptr<Veltor::Testing::TestLobbyRules> rules = MakeSetupRules();
    HostUnderTest::Setup choice;
    choice.Type = SkirmishSetupStore::SkirmishType;
    choice.Settings.EnableGeoIP = false;
    choice.Settings.JoinChatDelay = 0;
    choice.LobbyRulesOf = [rules](std::string_view id) -> std::shared_ptr<const LobbyMapRules> {
        return id == "map-a" ? rules : nullptr;
    };
    // Together with the rules above this gives three cases: map-a has a status and rules, map-c
    // has status 3 but no rules, and any other id has neither.
    choice.MapStatusOf = [](std::string_view id) -> std::optional<int32_t> {
        if (id == "map-a") return 0;
        return id == "map-c" ? std::optional<int32_t>(3) : std::nullopt;
    };
    {
        HostUnderTest host(std::move(choice));
        host.OnHost([&](Server& server) {
            // Held for the whole scenario, since the lobby is edited, restored and compared in
            // place.
            std::lock_guard lock(server.LobbyLock());
            SessionInfo& lobby = server.LobbyInfo();
            lobby.GlobalSettings.MapId = "map-a";
            for (int32_t i = 0; i < 4; ++i) {
                SessionSlot slot;
                slot.Key = "Multi" + std::to_string(i);
                slot.AllowsBots = i != 0;
                lobby.Slots.Add(slot.Key, slot);
            }
            std::vector<ServerConnection*> joined;
            for (int32_t i = 0; i < 2; ++i) {
                ServerConnection* connection = host.Connect(server);
                Check(connection != nullptr);
                SessionClient client;
                client.Name = "Player " + std::to_string(i);
                client.Index = connection->Id;
                server.AcceptIntoLobby(*connection, std::move(client));
                joined.push_back(connection);
            }
            SessionClient bot;
            // Drawn from the server's own connection ids, so the bot does not share an index with
            // the two clients.
            bot.Index = server.TakeConnectionId();
            bot.Bot = "easy";
            bot.Slot = "Multi2";
            lobby.Clients.push_back(bot);
            lobby.IntegerSet = {2};

            // Taken once the lobby is complete. Comparing the whole text afterwards exposes a
            // refused restore that changed even one serialized field.
            const std::string before = lobby.Serialize();
            if (SkirmishSetupStore::TryRestoreFromFile(server, file, *joined.front()))
                CheckRestoredLobby(lobby);
            else
                Check(lobby.Serialize() == before);
            (void)SessionInfo::Deserialize(lobby.Serialize(), "lobby");
        });
    }
    // Runs after the block above has destroyed the host.
    std::filesystem::remove(file);
    return 0;
}
