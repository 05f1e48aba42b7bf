/*
 * Sends slot commands as text, each in the name of one client, and checks the returned flag, the
 * messages, the log and the lobby that results. Each test starts from its own SlotLobby, whose
 * helpers read the server's state through OnHost and hand back values rather than references. Some
 * cases first write their starting state, such as a locked slot or two equal colours, straight
 * into the session info.
 */
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "TestSupport/CapturedLog.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LobbySlotCommandsTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// Map-a's bots, and Ann (admin, Multi0) and Bo (Multi1) in the lobby.
struct SlotLobby {
    LobbyFixture Lobby{Server::NetworkType, LobbyFixture::KnownMaps()};
    int32_t Ann = 0;
    int32_t Bo = 0;

    SlotLobby() {
        Lobby.OnHost([&](Server&) { Lobby.Rules().BotList = {{"easy", "Easy AI"}, {"hard", "Hard AI"}}; });
        Ann = Lobby.Join("Ann");
        Bo = Lobby.Join("Bo");
    }

    // Returns a copy, so the result stays as it was even after later commands change or remove the
    // client. It is empty when nobody, human or bot, holds the slot.
    std::optional<SessionClient> InSlot(std::string_view key) {
        return Lobby.OnHost([&](Server& server) -> std::optional<SessionClient> {
            const SessionClient* client = server.LobbyInfo().FindClient(key);
            return client != nullptr ? std::optional<SessionClient>(*client) : std::nullopt;
        });
    }

    // The key must name a slot of the current map, because the entry found is dereferenced at
    // once.
    bool IsClosed(std::string_view key) {
        return Lobby.OnHost([&](Server& server) { return server.LobbyInfo().Slots.Find(key)->Closed; });
    }

    // Counts humans and bots together: 3 is Ann, Bo and one bot.
    std::size_t ClientCount() {
        return Lobby.OnHost([](Server& server) { return server.LobbyInfo().Clients.size(); });
    }
};

TEST(LobbySlotCommandsTest, TakingASlot) {
    SlotLobby lobby;
    LobbyFixture& host = lobby.Lobby;
    ::Veltor::Testing::CapturedLog log;
    // One's own slot, an occupied one, a closed one: false and silent; a
    // missing one is logged.
    EXPECT_FALSE(host.Run(lobby.Bo, "slot Multi1"));
    EXPECT_FALSE(host.Run(lobby.Bo, "slot Multi0"));
    EXPECT_TRUE(host.Run(lobby.Ann, "slot_close Multi3"));
    EXPECT_FALSE(host.Run(lobby.Bo, "slot Multi3"));
    // Covers the three refusals above, so it has to stay ahead of any command that sends Bo a
    // message.
    EXPECT_TRUE(host.Messages(lobby.Bo).empty());
    EXPECT_FALSE(host.Run(lobby.Bo, "slot Multi9"));
    EXPECT_TRUE(AnyHolds(log.Lines(), "A client asked for a slot that does not exist: Multi9"));
    EXPECT_EQ(host.Client(lobby.Bo).Slot, "Multi1");

    // Leaving a slot without a spawn lock keeps the spawn point; leaving
    // one with it resets the spawn point.
    host.OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(lobby.Bo)->SlotValueA = 3; });
    EXPECT_TRUE(host.Run(lobby.Bo, "slot Multi2"));
    EXPECT_EQ(host.Client(lobby.Bo).Slot, "Multi2");
    EXPECT_EQ(host.Client(lobby.Bo).SlotValueA, 3);
    EXPECT_TRUE(AnyHolds(host.ReceivedNames(lobby.Ann), EngineCommandNames::SetupClients));
    // The lock goes on Multi2, the slot Bo is about to leave; the slot he moves to plays no part
    // in the reset.
    host.OnHost([](Server& server) { server.LobbyInfo().Slots.Find("Multi2")->LockSpawn = true; });
    EXPECT_TRUE(host.Run(lobby.Bo, "slot Multi1"));
    EXPECT_EQ(host.Client(lobby.Bo).SlotValueA, 0);
}

TEST(LobbySlotCommandsTest, ALockedColourIsTheDefinitionsAndAFreeOneIsChecked) {
    SlotLobby lobby;
    LobbyFixture& host = lobby.Lobby;
    host.OnHost([&](Server& server) {
        // The colour comes from the map's definition at index 2 and the lock from the slot Multi2,
        // so both have to be set before Bo moves there.
        host.Rules().Definitions[2].Colour = ArgbColor(0xFF30A030);
        server.LobbyInfo().Slots.Find("Multi2")->LockColour = true;
        // Bo wears Ann's colour.
        SessionInfo& info = server.LobbyInfo();
        info.ClientWithIndex(lobby.Bo)->AssignedValue = info.ClientWithIndex(lobby.Ann)->AssignedValue;
    });
    EXPECT_TRUE(host.Run(lobby.Bo, "slot Multi2"));
    // Compared as unsigned, because with the top byte 0xFF the value is negative as an int32_t.
    EXPECT_EQ(static_cast<uint32_t>(host.Client(lobby.Bo).AssignedValue), 0xFF30A030u);
    EXPECT_TRUE(host.Messages(lobby.Bo).empty());
    // The locked slot has overwritten Bo's colour with 0xFF30A030, so the clash with Ann is set up
    // again for the move to a free slot.
    host.OnHost([&](Server& server) {
        SessionInfo& info = server.LobbyInfo();
        info.ClientWithIndex(lobby.Bo)->AssignedValue = info.ClientWithIndex(lobby.Ann)->AssignedValue;
    });
    EXPECT_TRUE(host.Run(lobby.Bo, "slot Multi3"));
    const SessionClient bo = host.Client(lobby.Bo);
    EXPECT_EQ(static_cast<uint32_t>(bo.AssignedValue), 0xFF808080u);
    // The replacement is stored as the preferred colour too, so the clashing one is not kept
    // there.
    EXPECT_EQ(bo.PreferredValue, bo.AssignedValue);
    EXPECT_TRUE(AnyHolds(host.Messages(lobby.Bo), LobbyTesting::TestMapRules::TooCloseKey));
}

TEST(LobbySlotCommandsTest, ClosingAndOpeningSlots) {
    SlotLobby lobby;
    LobbyFixture& host = lobby.Lobby;
    ::Veltor::Testing::CapturedLog log;
    EXPECT_FALSE(host.Run(lobby.Bo, "slot_close Multi2"));
    EXPECT_TRUE(AnyHolds(host.Messages(lobby.Bo), LobbyRequestHandlers::SlotAdminOnlyKey));
    EXPECT_FALSE(lobby.IsClosed("Multi2"));
    // Being admin does not help with a slot that does not exist: both commands return false.
    EXPECT_FALSE(host.Run(lobby.Ann, "slot_close Multi9"));
    EXPECT_FALSE(host.Run(lobby.Ann, "slot_open Multi9"));

    // A bot in a slot that is closed, or opened, leaves the lobby.
    for (std::string_view word : {"slot_close", "slot_open"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(host.Run(lobby.Ann, "slot_bot Multi2 0 easy"));
        ASSERT_TRUE(lobby.InSlot("Multi2"));
        EXPECT_EQ(lobby.ClientCount(), 3u);
        EXPECT_TRUE(host.Run(lobby.Ann, fmt::format("{} Multi2", word)));
        EXPECT_FALSE(lobby.InSlot("Multi2"));
        EXPECT_EQ(lobby.ClientCount(), 2u);
        EXPECT_EQ(lobby.IsClosed("Multi2"), word == "slot_close");
        EXPECT_TRUE(AnyHolds(host.ReceivedNames(lobby.Bo), EngineCommandNames::SetupSlots));
    }

    // A human in a closed slot is sent away.
    EXPECT_TRUE(host.Run(lobby.Ann, "slot_close Multi1"));
    EXPECT_TRUE(lobby.IsClosed("Multi1"));
    EXPECT_TRUE(host.WasRemoved(lobby.Bo, LobbyRequestHandlers::SlotClosedText));
    // Only Ann is left, so closing the slot took Bo out of the client list as well.
    EXPECT_EQ(lobby.ClientCount(), 1u);
}

TEST(LobbySlotCommandsTest, PuttingBotsIntoSlots) {
    SlotLobby lobby;
    LobbyFixture& host = lobby.Lobby;
    ::Veltor::Testing::CapturedLog log;
    // The returned flag does not tell whether a bot was added: the malformed command, the occupied
    // slot and the unknown bot all return true with a message, and the count further down is still
    // 2.
    EXPECT_TRUE(host.Run(lobby.Ann, "slot_bot Multi2 0"));
    EXPECT_TRUE(AnyHolds(host.Messages(lobby.Ann), LobbyRequestHandlers::MalformedCommandKey));
    EXPECT_FALSE(host.Run(lobby.Ann, "slot_bot Multi2 zero easy"));
    EXPECT_TRUE(AnyHolds(log.Lines(), "A bot command named no controlling client: zero"));
    EXPECT_FALSE(host.Run(lobby.Ann, "slot_bot Multi9 0 easy"));
    EXPECT_FALSE(host.Run(lobby.Bo, "slot_bot Multi2 0 easy"));
    EXPECT_TRUE(AnyHolds(host.Messages(lobby.Bo), LobbyRequestHandlers::SlotAdminOnlyKey));
    EXPECT_TRUE(host.Run(lobby.Ann, "slot_bot Multi1 0 easy"));
    EXPECT_TRUE(AnyHolds(host.Messages(lobby.Ann), LobbyRequestHandlers::SlotOccupiedKey));
    // Bot types are matched by case, so "Easy" does not find "easy".
    EXPECT_TRUE(host.Run(lobby.Ann, "slot_bot Multi2 0 Easy"));
    EXPECT_TRUE(AnyHolds(host.Messages(lobby.Ann), LobbyRequestHandlers::UnknownBotKey));
    EXPECT_EQ(lobby.ClientCount(), 2u);

    // A bot into a closed slot opens it; two bots take consecutive indices.
    const int32_t next = host.OnHost([](Server& server) { return server.NextConnectionId(); });
    EXPECT_TRUE(host.Run(lobby.Ann, "slot_close Multi3"));
    EXPECT_TRUE(host.Run(lobby.Ann, fmt::format("slot_bot Multi2 {} easy", lobby.Ann)));
    EXPECT_TRUE(host.Run(lobby.Ann, fmt::format("slot_bot Multi3 {} easy", lobby.Bo)));
    EXPECT_FALSE(lobby.IsClosed("Multi3"));
    // A copy of the first bot, needed below for comparison once another bot has taken its place.
    const SessionClient easy = *lobby.InSlot("Multi2");
    EXPECT_EQ(easy.Index, next);
    EXPECT_EQ(lobby.InSlot("Multi3")->Index, next + 1);
    EXPECT_EQ(easy.Bot, "easy");
    EXPECT_EQ(easy.Name, "Easy AI");
    EXPECT_EQ(easy.ChoiceText, LobbyRequestHandlers::RandomFactionKey);
    EXPECT_EQ(easy.BotControllerIndex, lobby.Ann);
    EXPECT_EQ(static_cast<uint32_t>(easy.AssignedValue), 0xFF808080u);
    EXPECT_EQ(easy.PreferredValue, easy.AssignedValue);
    EXPECT_EQ(easy.State, static_cast<ClientState>(0));
    EXPECT_EQ(easy.StatusB, -1);

    // Another bot in its place keeps index, controller and colour.
    host.OnHost([&](Server& server) { server.LobbyInfo().FindClient("Multi2")->ChoiceText = "north"; });
    // The command names Bo as controller, yet the bot stays with Ann, because a replacement keeps
    // the controller of the bot before it.
    EXPECT_TRUE(host.Run(lobby.Ann, fmt::format("slot_bot Multi2 {} hard", lobby.Bo)));
    const SessionClient hard = *lobby.InSlot("Multi2");
    EXPECT_EQ(hard.Index, easy.Index);
    EXPECT_EQ(hard.BotControllerIndex, lobby.Ann);
    EXPECT_EQ(hard.Bot, "hard");
    EXPECT_EQ(hard.Name, "Hard AI");
    EXPECT_EQ(hard.ChoiceText, "north");
    // Ann, Bo and two bots: the replacement changed the entry and added none.
    EXPECT_EQ(lobby.ClientCount(), 4u);

    // A client that joins afterwards gets the index after the bots'.
    EXPECT_EQ(host.Join("Cy"), next + 2);
}

} // namespace LobbySlotCommandsTests
} // namespace Veltor::Common
