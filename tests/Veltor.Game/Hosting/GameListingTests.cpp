/*
 * Builds a game's public listing from a running host, writes it as text and reads it back against
 * the content installed locally. Reading settles the title, the compatibility status and whether
 * the game can be joined. The later tests skip the host and start from short texts or call the
 * compatibility check directly.
 */
#include "Veltor.Game/Hosting/GameListing.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Support/InstanceSessionId.h"

#include <fmt/format.h>
#include <future>
#include <gtest/gtest.h>

namespace Veltor {
namespace GameListingTests {

// Wraps the parsed entries in a node without a value of its own, the form FromNode reads.
TextNode Root(std::string_view text) { return TextNode(SharedText(), ParseTextString(text, "listing", true)); }

TEST(GameListingTest, TheHostsListingCountsOpenSeatsAndReadsBack) {
    HostContent content;
    content.ContentId = "test-content";
    content.ContentVersion = "1.0";
    // The host knows the title of this one map; the reading side sets no title lookup, so the
    // title must travel in the listing.
    content.MapTitleOf = [](std::string_view id) -> std::optional<std::string> {
        return id == "map-1" ? std::optional<std::string>("Lake") : std::nullopt;
    };
    ServerSettingsSection settings;
    settings.Name = "Evening game";
    settings.Password = "secret";
    Server::Options options;
    options.EventWaitMs = 20;
    options.AcceptWaitMs = 20;
    // Port 0 lets the system choose a free port, so the test can't clash with another server.
    const IpEndPoint endPoints[] = {*IpEndPoint::TryParse("127.0.0.1:0")};
    Server host(endPoints, settings, content, 1, std::move(options));
    std::promise<GameListing> made;
    // The lobby is filled and listed within one posted action, so the listing sees all of these
    // changes together. The promise carries the result back to the test.
    host.PostAction([&](Server& server) {
        SessionInfo& lobby = server.LobbyInfo();
        for (const char* key : {"A", "B", "C", "D", "E"}) {
            SessionSlot slot;
            slot.Key = key;
            slot.Closed = std::string_view(key) == "E";
            lobby.Slots.Add(key, slot);
        }
        SessionClient bot;
        bot.Bot = "rush";
        bot.Slot = "A";
        bot.Name = "Rusher";
        lobby.Clients.push_back(bot);
        lobby.GlobalSettings.MapId = "map-1";
        made.set_value(GameListing::FromHost(server));
    });
    const GameListing listing = made.get_future().get();
    // Five seats, less the closed E and the bot's A, leave B, C and D.
    EXPECT_EQ(listing.OpenSeats, 3);
    EXPECT_TRUE(listing.Protected);
    EXPECT_EQ(listing.State, 1);

    GameListing::LocalContent local;
    local.ContentId = "test-content";
    local.ContentVersion = "1.0";
    local.Key = &StorageKey::Default();
    const GameListing read = GameListing::FromNode(Root(listing.ToText(true)), local);
    EXPECT_EQ(read.Name, "Evening game");
    EXPECT_EQ(read.MapId, "map-1");
    EXPECT_EQ(read.MapTitle, "Lake") << "lists without the map show the host's title of it";
    ASSERT_EQ(read.Clients.size(), 1u);
    EXPECT_TRUE(read.Clients[0].IsBot);
    // The counts follow the clients; the record names its instance.
    EXPECT_EQ(read.Bots, 1);
    EXPECT_EQ(read.Players + read.Spectators, 0);
    EXPECT_EQ(listing.Id, InstanceSessionId());
    EXPECT_EQ(read.Id, InstanceSessionId());
    // Status 0 means compatible: id and version match, and both sides use the default key.
    EXPECT_EQ(read.CompatibilityStatus, 0);
    EXPECT_TRUE(read.IsJoinable);
}

// Status 0 is compatible, 1 is content that isn't installed here, and 2 is a key mismatch. The
// last flag says whether the other content is installed; it doesn't rescue a differing key.
TEST(GameListingTest, CompatibilityOfOtherContentAndOfKeys) {
    const StorageKey local("abc", std::string(64, 'a'));
    // Other content: compatible only when installed here.
    EXPECT_EQ(GameListing::CompatibilityOf("other", "2", std::nullopt, std::nullopt, "mine", "1", local, true), 0);
    EXPECT_EQ(GameListing::CompatibilityOf("other", "2", std::nullopt, std::nullopt, "mine", "1", local, false), 1);
    // The same content without a listed key, against an ordinary key.
    EXPECT_EQ(GameListing::CompatibilityOf("mine", "1", std::nullopt, std::nullopt, "mine", "1", local, false), 2);
}

// A list recognises a game of any content installed here by its id and
// version: its title, and a join that switches content (whose maps come with
// it). Only a game of the content running here waits for its map.
TEST(GameListingTest, AGameOfOtherInstalledContentIsTitledAndJoinable) {
    GameListing::LocalContent local;
    local.ContentId = "sample";
    local.ContentVersion = "1";
    local.Key = &StorageKey::Default();
    local.InstalledTitle = [](std::string_view id, std::string_view version) -> std::optional<std::string> {
        if (id == "sample" && version == "1") return "Veltor sample";
        if (id == "outpost" && version == "1") return "Veltor outpost";
        return std::nullopt;
    };
    // No map is ready, so a game that has to wait for its map can't be joined.
    local.MapReady = [](std::string_view) { return false; };
    struct Case {
        std::string content;
        std::string title;
        bool joinable;
    };
    // The second row has a known id but another version, which counts as unknown. The last is
    // compatible but lacks its map, so it alone has a known title and still can't be joined.
    const Case cases[] = {
        {"outpost@1", "Veltor outpost", true},
        {"outpost@2", "Unknown content: outpost", false},
        {"frontier@1", "Unknown content: frontier", false},
        {"sample@1", "Veltor sample", false},
    };
    for (const Case& c : cases) {
        const GameListing read =
            GameListing::FromNode(Root(fmt::format("Mods: {}\nState: 1\nMapId: far-map\n", c.content)), local);
        EXPECT_EQ(read.ContentTitle, c.title) << c.content;
        // Known titles start with "Veltor" and the fallback ones with "Unknown", so the title also
        // gives the expected compatibility.
        EXPECT_EQ(read.IsCompatible, c.title.starts_with("Veltor")) << c.content;
        EXPECT_EQ(read.IsJoinable, c.joinable) << c.content;
    }
}

TEST(GameListingTest, LegacyContentAndMissingClients) {
    GameListing::LocalContent local;
    // The field splits at the @ into id and version. A text without a client list is accepted and
    // gives an empty one.
    const GameListing read = GameListing::FromNode(Root("Mods: tesk@3.1\nState: 2\n"), local);
    EXPECT_EQ(read.ContentId, "tesk");
    EXPECT_EQ(read.ContentVersion, "3.1");
    EXPECT_TRUE(read.Clients.empty());
    EXPECT_FALSE(read.IsJoinable);
    // Without an @ there is no version part to take, and reading it throws instead of leaving the
    // version empty.
    EXPECT_THROW(GameListing::FromNode(Root("Mods: tesk\n"), local), IndexOutOfRangeError);
}

} // namespace GameListingTests
} // namespace Veltor
