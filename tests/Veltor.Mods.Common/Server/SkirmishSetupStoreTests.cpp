/*
 * Checks that a local lobby's setup is saved to a file in the support directory and restored from
 * it into a lobby. RestoreForClient is the whole path, with a default bot when the file gives
 * nothing, while TryRestoreFromFile is the reading part alone and reports whether it worked. A
 * setup that fails a check must leave the lobby untouched, whereas an option or faction that does
 * not fit is dropped and the rest applied. Each test owns its support directory and passes it to
 * LocalLobby, so two lobbies can share one file.
 */
#include "Veltor.Mods.Common/Server/SkirmishSetupStore.h"

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Veltor::Common {
namespace SkirmishSetupStoreTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// A local lobby on map-a (bots "easy" and "hard") or map-b (two slots,
// bot "easy"), with Ann (admin) joined; the support directory is the
// test's own.
struct LocalLobby {
    ::Veltor::Testing::TempSupportDirectory& Support;
    LobbyFixture Lobby;
    int32_t Ann = 0;

    // The directory is held by reference and must outlive the lobby. The type is a parameter so
    // that a network lobby can be built to show that the store leaves it alone.
    explicit LocalLobby(::Veltor::Testing::TempSupportDirectory& support,
                        int32_t type = SkirmishSetupStore::SkirmishType)
        : Support(support), Lobby(type, LobbyFixture::KnownMaps()) {
        Lobby.OnHost([&](Server&) {
            Lobby.Rules().BotList = {{"easy", "Easy AI"}, {"hard", "Hard AI"}};
            Lobby.Rules(LobbyFixture::MapB).BotList = {{"easy", "Easy AI"}};
            // Map-b is cut to two definitions with names that map-a does not use, so a slot name
            // alone shows which map a client's slot belongs to.
            Lobby.Rules(LobbyFixture::MapB).Definitions.resize(2);
            Lobby.Rules(LobbyFixture::MapB).Definitions[0].Name = "North";
            Lobby.Rules(LobbyFixture::MapB).Definitions[1].Name = "South";
            // The permission is set on the definitions of both maps; Join sets it on the slots the
            // lobby already holds.
            for (PlayerReference& definition : Lobby.Rules(LobbyFixture::MapB).Definitions) definition.AllowBots = true;
            for (PlayerReference& definition : Lobby.Rules().Definitions) definition.AllowBots = true;
        });
        Ann = Join("Ann");
    }

    int32_t Join(std::string name) {
        const int32_t index = Lobby.Join(std::move(name));
        Lobby.OnHost([&](Server& server) {
            // Runs after each join and skips names the current map lacks, as Find gives null for
            // those.
            for (SessionSlot* slot : {server.LobbyInfo().Slots.Find("Multi0"), server.LobbyInfo().Slots.Find("Multi1"),
                                      server.LobbyInfo().Slots.Find("Multi2"), server.LobbyInfo().Slots.Find("Multi3")})
                if (slot != nullptr) slot->AllowsBots = true;
        });
        return index;
    }

    // Asks the store for the path, so the tests read and write the very file that the server would
    // use.
    std::filesystem::path File() {
        return Lobby.OnHost([](Server& server) { return SkirmishSetupStore::SetupFilePath(server); });
    }

    void WriteFile(const std::string& text) {
        // An output stream creates the file but not its folders, so these have to exist first.
        std::filesystem::create_directories(File().parent_path());
        // Binary mode writes the text byte for byte, which the size limit test relies on. The
        // temporary stream is closed at the end of the statement, so the file is complete before a
        // restore reads it.
        std::ofstream(File(), std::ios::binary) << text;
    }

    // The index must belong to a connected client, since its connection is dereferenced.
    void Restore(int32_t index) {
        Lobby.OnHost(
            [&](Server& server) { SkirmishSetupStore::RestoreForClient(server, *Lobby.ConnectionOf(server, index)); });
    }

    // The restore from the file alone, and whether the lobby stayed as it was.
    std::pair<bool, bool> TryRestore(int32_t index) {
        return Lobby.OnHost([&](Server& server) {
            // The serialized lobby is compared as a whole, so a failed restore that altered some
            // other serialized field would show up as well.
            const std::string before = server.LobbyInfo().Serialize();
            const bool restored = SkirmishSetupStore::TryRestoreFromFile(
                server, SkirmishSetupStore::SetupFilePath(server), *Lobby.ConnectionOf(server, index));
            return std::make_pair(restored, before == server.LobbyInfo().Serialize());
        });
    }

    // Copies the bots in the order of the client list and leaves the humans out.
    std::vector<SessionClient> Bots() {
        return Lobby.OnHost([](Server& server) {
            std::vector<SessionClient> bots;
            for (const SessionClient& client : server.LobbyInfo().Clients)
                if (client.IsBot()) bots.push_back(client);
            return bots;
        });
    }
};

TEST(SkirmishSetupStoreTest, OnlyTheLocalLobbySavesAndRestores) {
    ::Veltor::Testing::TempSupportDirectory support;
    LocalLobby network(support, Server::NetworkType);
    network.Lobby.OnHost([](Server& server) { SkirmishSetupStore::SaveSetup(server); });
    EXPECT_FALSE(std::filesystem::exists(network.File()));
    // Now there is a file to read, and still no bot appears. A local lobby would get at least the
    // default bot, so the restore did nothing here.
    network.WriteFile("Map: map-a\n");
    network.Restore(network.Ann);
    EXPECT_TRUE(network.Bots().empty());
}

TEST(SkirmishSetupStoreTest, WithoutAFileTheDefaultBotJoins) {
    ::Veltor::Testing::TempSupportDirectory support;
    LocalLobby local(support);
    local.Restore(local.Ann);
    const std::vector<SessionClient> bots = local.Bots();
    ASSERT_EQ(bots.size(), 1u);
    // "easy" stands first in map-a's bot list, and Multi1 is the slot after Ann's Multi0.
    EXPECT_EQ(bots[0].Bot, "easy");
    EXPECT_EQ(bots[0].Slot, "Multi1");
    EXPECT_EQ(bots[0].BotControllerIndex, local.Ann);
}

TEST(SkirmishSetupStoreTest, ASavedSetupComesBack) {
    ::Veltor::Testing::TempSupportDirectory support;
    {
        // This lobby is gone before the second one is built, so the file in the shared directory
        // is all that links them.
        LocalLobby saved(support);
        saved.Lobby.OnHost([&](Server& server) {
            saved.Lobby.Rules().OptionList = {saved.Lobby.MakeOption("crates", {"on", "off"}, "on")};
            // The option has to be in the settings before its value is changed, because the entry
            // found is dereferenced. Its default is "on", so an "off" after the restore can only
            // come from the file.
            LobbyRequestHandlers::ApplyMapOptions(server, server.LobbyInfo().GlobalSettings, &saved.Lobby.Rules());
            server.LobbyInfo().GlobalSettings.Options.Find("crates")->Value = "off";
            // Ann's values are set before the bot is added, so this reference is not used once the
            // client list has grown.
            SessionClient& ann = *server.LobbyInfo().ClientWithIndex(saved.Ann);
            ann.ChoiceText = "north";
            ann.SlotValueA = 2;
            ann.SlotValueB = 1;
            ann.SlotValueC = 10;
            SessionClient bot;
            // This index is not expected back: the restored bot gets the next free index of the
            // new lobby.
            bot.Index = 90;
            bot.Bot = "hard";
            bot.Name = "Hard AI";
            bot.Slot = "Multi2";
            bot.ChoiceText = "south";
            bot.SlotValueA = 3;
            bot.SlotValueC = 25;
            bot.AssignedValue = static_cast<int32_t>(0xFF2040C0u);
            server.LobbyInfo().Clients.push_back(bot);
            SkirmishSetupStore::SaveSetup(server);
        });
    }
    LocalLobby fresh(support);
    fresh.Lobby.OnHost([&](Server& server) {
        fresh.Lobby.Rules().OptionList = {fresh.Lobby.MakeOption("crates", {"on", "off"}, "on")};
        // The fresh lobby has to offer the option as well, since a saved option that the lobby
        // does not know is left out.
        LobbyRequestHandlers::ApplyMapOptions(server, server.LobbyInfo().GlobalSettings, &fresh.Lobby.Rules());
        // A bot of the lobby before the restore is gone after it.
        SessionClient old;
        // It sits in Multi3 while the saved bot wants Multi2, so the two do not compete for a
        // slot, and an old bot left behind would show as a second one.
        old.Index = 80;
        old.Bot = "easy";
        old.Slot = "Multi3";
        server.LobbyInfo().Clients.push_back(old);
    });
    // Read before the restore, which gives this index to the bot it creates.
    const int32_t next = fresh.Lobby.OnHost([](Server& server) { return server.NextConnectionId(); });
    fresh.Restore(fresh.Ann);
    const SessionClient ann = fresh.Lobby.Client(fresh.Ann);
    EXPECT_EQ(ann.ChoiceText, "north");
    EXPECT_EQ(ann.SlotValueA, 2);
    EXPECT_EQ(ann.SlotValueB, 1);
    EXPECT_EQ(ann.SlotValueC, 10);
    const std::vector<SessionClient> bots = fresh.Bots();
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0].Bot, "hard");
    EXPECT_EQ(bots[0].Slot, "Multi2");
    EXPECT_EQ(bots[0].ChoiceText, "south");
    EXPECT_EQ(bots[0].SlotValueA, 3);
    EXPECT_EQ(bots[0].SlotValueC, 25);
    EXPECT_EQ(static_cast<uint32_t>(bots[0].AssignedValue), 0xFF2040C0u);
    EXPECT_EQ(bots[0].Index, next);
    // The saved bot had no controller set; the client that restores the setup becomes its
    // controller.
    EXPECT_EQ(bots[0].BotControllerIndex, fresh.Ann);
    EXPECT_EQ(fresh.Lobby.OnHost(
                  [](Server& server) { return server.LobbyInfo().GlobalSettings.OptionValue("crates", std::nullopt); }),
              "off");
}

TEST(SkirmishSetupStoreTest, AFailedCheckLeavesTheLobbyAsItWas) {
    ::Veltor::Testing::TempSupportDirectory support;
    LocalLobby local(support);
    // A player section that passes the checks, so that in the cases using it the refusal comes
    // from the bots or the map.
    const std::string player = "Player:\n\tSlot: Multi0\n";
    // Each case breaks one rule. The handicaps 7, 100 and -5 fail, while 10 and 25 come back in
    // the test above. Most texts have no map line, which the loop adds.
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"two bots in one slot",
         player + "Bots:\n\teasy: Multi1\n\t\tSlot: Multi1\n\thard: Multi1\n\t\tSlot: Multi1\n"},
        {"a spawn used twice",
         "Player:\n\tSlot: Multi0\n\tSpawnPoint: 2\nBots:\n\teasy: Multi1\n\t\tSlot: Multi1\n\t\tSpawnPoint: 2\n"},
        {"a spawn beyond the map's", "Player:\n\tSlot: Multi0\n\tSpawnPoint: 5\n"},
        {"a negative spawn", "Player:\n\tSlot: Multi0\n\tSpawnPoint: -1\n"},
        {"handicap 7", "Player:\n\tSlot: Multi0\n\tHandicap: 7\n"},
        {"handicap 100", "Player:\n\tSlot: Multi0\n\tHandicap: 100\n"},
        {"handicap -5", "Player:\n\tSlot: Multi0\n\tHandicap: -5\n"},
        {"an unknown bot type", player + "Bots:\n\tclever: Multi1\n\t\tSlot: Multi1\n"},
        {"a bot whose slot differs from its entry's", player + "Bots:\n\teasy: Multi1\n\t\tSlot: Multi2\n"},
        {"a bot without a slot", player + "Bots:\n\teasy:\n"},
        {"a slot the map lacks", "Player:\n\tSlot: Multi7\n"},
        {"a map offered for download", "Map: map-c\n" + player},
        {"an unknown map", "Map: map-x\n" + player},
        {"no map", player},
    };
    local.Lobby.OnHost([&](Server&) {
        // Map-c gets a copy of map-a's entry, so its status of 3 is what rules it out and not
        // missing map data. Map-x gets no entry here.
        local.Lobby.Statuses["map-c"] = 3;
        local.Lobby.Maps["map-c"] = local.Lobby.Maps.at("map-a");
    });
    // One lobby serves all cases, which works because each refusal leaves it as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The three map cases are picked by name and keep their text as written; the others get
        // map-a in front. Renaming a case can therefore change its input: "no map" under another
        // name would gain the map line and become a setup that restores.
        local.WriteFile(std::string(c.Name).starts_with("a map offered") ||
                                std::string(c.Name).starts_with("an unknown map") || std::string(c.Name) == "no map"
                            ? c.Text
                            : "Map: map-a\n" + c.Text);
        const auto [restored, unchanged] = local.TryRestore(local.Ann);
        EXPECT_FALSE(restored);
        EXPECT_TRUE(unchanged);
    }
    // A handicap the slot locks is not checked.
    local.Lobby.OnHost([&](Server&) { local.Lobby.Rules().Definitions[0].LockHandicap = true; });
    local.WriteFile("Map: map-a\nPlayer:\n\tSlot: Multi0\n\tHandicap: 7\n");
    EXPECT_TRUE(local.TryRestore(local.Ann).first);

    // Unreadable files are logged and give the default bot.
    ::Veltor::Testing::CapturedLog log;
    // "many" is not a number, so reading fails before there is a setup to check.
    local.WriteFile("Map: map-a\nPlayer:\n\tSpawnPoint: many\n");
    EXPECT_EQ(local.TryRestore(local.Ann), std::make_pair(false, true));
    // One byte over the limit is enough for the file to be refused.
    local.WriteFile(std::string(SkirmishSetupStore::MaxFileBytes + 1, '#'));
    EXPECT_EQ(local.TryRestore(local.Ann), std::make_pair(false, true));
    EXPECT_TRUE(AnyHolds(log.Lines(), "The skirmish setup could not be read"));
    // The oversized file is still in place, so the whole path falls back on the default bot. A
    // count of 1 also shows that the failed attempts added none.
    local.Restore(local.Ann);
    EXPECT_EQ(local.Bots().size(), 1u);
}

TEST(SkirmishSetupStoreTest, OptionsAndFactionsThatDoNotFitAreLeftOut) {
    ::Veltor::Testing::TempSupportDirectory support;
    LocalLobby local(support);
    local.Lobby.OnHost([&](Server& server) {
        // The option fog is like crates but for its name and the extra true at the end.
        local.Lobby.Rules().OptionList = {local.Lobby.MakeOption("crates", {"on", "off"}, "on"),
                                          local.Lobby.MakeOption("speed", {"slow", "fast"}, "slow"),
                                          local.Lobby.MakeOption("fog", {"on", "off"}, "on", true)};
        LobbyRequestHandlers::ApplyMapOptions(server, server.LobbyInfo().GlobalSettings, &local.Lobby.Rules());
    });
    // "maybe" is not a value of crates, and ghost is not an option of the map. The "off" for fog
    // is one of its values but is still not taken, which leaves speed as the only option that
    // changes.
    local.WriteFile("Map: map-a\nOptions:\n\tcrates: maybe\n\tfog: off\n\tghost: on\n\tspeed: fast\n"
                    "Player:\n\tSlot: Multi0\n\tFaction: hidden\n");
    // The restore counts as successful although four entries are dropped, unlike a bad slot, spawn
    // or handicap, which refuses the whole file.
    EXPECT_TRUE(local.TryRestore(local.Ann).first);
    local.Lobby.OnHost([](Server& server) {
        const SessionGlobalSettings& settings = server.LobbyInfo().GlobalSettings;
        EXPECT_EQ(settings.OptionValue("crates", std::nullopt), "on");
        EXPECT_EQ(settings.OptionValue("fog", std::nullopt), "on");
        EXPECT_EQ(settings.OptionValue("speed", std::nullopt), "fast");
        EXPECT_EQ(settings.Options.Find("ghost"), nullptr);
    });
    EXPECT_EQ(local.Lobby.Client(local.Ann).ChoiceText, LobbyRequestHandlers::RandomFactionKey);
}

TEST(SkirmishSetupStoreTest, AnotherMapMovesTheHumansAndTheSameMapKeepsThem) {
    ::Veltor::Testing::TempSupportDirectory support;
    LocalLobby local(support);
    const int32_t bo = local.Join("Bo");
    const int32_t cy = local.Join("Cy");
    // Bo holds Multi1 and Cy Multi3 once Ann moved to Multi2: the first
    // occupied slot's holder gets the first new slot.
    local.Lobby.OnHost([&](Server& server) {
        SessionInfo& lobby = server.LobbyInfo();
        // Both moves together leave one holder in each slot, as Cy joined into Multi2. Multi0 is
        // now free for the file to put Ann there.
        lobby.ClientWithIndex(local.Ann)->Slot = "Multi2";
        lobby.ClientWithIndex(cy)->Slot = "Multi3";
        // A marker: it has to survive a restore on the same map and be emptied by a change of map.
        lobby.IntegerSet = {3};
    });
    local.WriteFile("Map: map-a\nPlayer:\n\tSlot: Multi0\n");
    EXPECT_TRUE(local.TryRestore(local.Ann).first);
    EXPECT_EQ(local.Lobby.Client(local.Ann).Slot, "Multi0");
    EXPECT_EQ(local.Lobby.Client(bo).Slot, "Multi1");
    EXPECT_EQ(local.Lobby.Client(cy).Slot, "Multi3");
    EXPECT_EQ(local.Lobby.OnHost([](Server& server) { return server.LobbyInfo().IntegerSet; }), std::set<int32_t>{3});

    // Ann goes back to Multi2, so the occupied slots in order are Multi1 (Bo), Multi2 (Ann) and
    // Multi3 (Cy).
    local.Lobby.OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(local.Ann)->Slot = "Multi2"; });
    local.WriteFile("Map: map-b\nPlayer:\n\tSlot: South\n");
    EXPECT_TRUE(local.TryRestore(local.Ann).first);
    // Map-b has two slots for three humans. Bo comes first and gets North, Ann gets South as the
    // file asks, and nothing is left for Cy, who stays in the lobby without a slot.
    EXPECT_EQ(local.Lobby.Client(bo).Slot, "North");
    EXPECT_EQ(local.Lobby.Client(local.Ann).Slot, "South");
    EXPECT_EQ(local.Lobby.Client(cy).Slot, std::nullopt);
    local.Lobby.OnHost([](Server& server) {
        EXPECT_EQ(server.LobbyInfo().GlobalSettings.MapId, "map-b");
        EXPECT_TRUE(server.LobbyInfo().IntegerSet.empty());
        EXPECT_EQ(server.LobbyInfo().Slots.Count(), 2u);
    });
}

TEST(SkirmishSetupStoreTest, TheFileIsNamedByOnePlainComponent) {
    // The folder need not exist, since the path is only put together and not opened.
    const std::filesystem::path folder = "/support/skirmish";
    EXPECT_EQ(SkirmishSetupStore::SetupFilePath(folder, "test-content"), folder / "test-content.yaml");
    using namespace std::string_view_literals;
    // The sv suffix keeps all three characters of "a\0b"; as a plain C string it would end after
    // "a" and pass as a good name. The backslash is refused on every platform, even where it is an
    // ordinary character in a file name.
    for (std::string_view id : {""sv, "."sv, ".."sv, "../up"sv, "a/b"sv, "/abs"sv, "a\\b"sv, "a\0b"sv}) {
        SCOPED_TRACE(std::string(id));
        EXPECT_THROW(SkirmishSetupStore::SetupFilePath(folder, id), ArgumentError);
    }
}

} // namespace SkirmishSetupStoreTests
} // namespace Veltor::Common
