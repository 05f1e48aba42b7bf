/*
 * Drives the lobby's `map` command and checks what a change of map does to slots, players, bots,
 * ready states and messages. The tests build a LobbyFixture, join clients, arrange server state
 * and map rules through OnHost, send command texts with Run, and then compare copies of the lobby
 * with what the clients received. The first client to join acts as the admin. Reading a client's
 * messages also empties them, so a later read shows what came since. Maps that need a remote
 * lookup are finished by the test itself, which calls Found or Failed on the lookups it takes from
 * the fixture.
 */
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace Veltor::Common {
namespace LobbyMapChangeTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// With the defaults the definition gives the map a slot that takes bots, so a test passes just the
// flag it turns off. Definition("Neutral", false) is a definition that yields no slot at all.
PlayerReference Definition(std::string name, bool playable = true, bool bots = true) {
    PlayerReference definition;
    definition.Name = std::move(name);
    definition.Playable = playable;
    definition.AllowBots = bots;
    return definition;
}

// The lambda returns by value, so the comparison that follows works on a copy and not on state
// that the host may still change.
std::optional<std::string> MapOf(LobbyFixture& lobby) {
    return lobby.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.MapId; });
}

// A snapshot in the order of the lobby's client list. Tests index into it, and changes made to the
// lobby afterwards do not show in it.
std::vector<SessionClient> ClientsOf(LobbyFixture& lobby) {
    return lobby.OnHost([](Server& server) { return server.LobbyInfo().Clients; });
}

// Keeps the order in which the slots are stored, so a comparison with a list checks the order as
// well as the set of keys.
std::vector<std::string> SlotKeysOf(LobbyFixture& lobby) {
    return lobby.OnHost([](Server& server) {
        std::vector<std::string> keys;
        for (const auto& [key, slot] : server.LobbyInfo().Slots) keys.push_back(key);
        return keys;
    });
}

// Asks for the removal text of a map change in particular, which is how the tests tell this
// departure from one with another text.
bool WasSentAway(LobbyFixture& lobby, int32_t index) {
    return lobby.WasRemoved(index, LobbyRequestHandlers::MapChangedText);
}

// Counts texts and not occurrences: a text that holds the part twice adds one.
int32_t CountHolding(const std::vector<std::string>& texts, std::string_view part) {
    return static_cast<int32_t>(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != t.npos; }));
}

// Choosing the map already in force still applies it from the start: slot values, the integer set
// and closed slots go back, while clients keep their places and the bot keeps its state. The setup
// before the command dirties all of these so that a reset can be seen.
TEST(LobbyMapChangeTest, TheSelectedMapAgainIsAppliedWithoutAChange) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server& server) {
        // The map must offer this bot type, or the bot placed below would not outlast the map
        // being applied; a later test shows an unlisted type leaving.
        lobby.Rules().BotList = {{"easy", "Easy AI"}};
        lobby.Rules().Definitions[1].Colour = ArgbColor(0xFF30A030);
        lobby.Rules().Definitions[1].LockColour = true;
        // Allowing a single player keeps out the notice that two humans are required, which the
        // last check looks for. The next test sets false and expects that notice.
        server.LobbyInfo().GlobalSettings.AllowsSinglePlayer = true;
        server.LobbyInfo().IntegerSet = {2, 3};
        server.LobbyInfo().ClientWithIndex(bo)->SlotValueA = 4;
        lobby.Handlers->RememberClient(*server.LobbyInfo().ClientWithIndex(bo));
    });
    EXPECT_TRUE(lobby.Run(ann, "slot_bot Multi2 0 easy"));
    EXPECT_TRUE(lobby.Run(ann, "slot_close Multi3"));
    // Must follow slot_bot, since the result of FindClient is dereferenced. A ready bot lets the
    // test tell a kept state from a reset one.
    lobby.OnHost([](Server& server) { server.LobbyInfo().FindClient("Multi2")->State = ClientState::Ready; });
    // Read just to empty Bo's queue, so the setup order found further down cannot come from the
    // joins or the slot commands.
    lobby.Received(bo);

    EXPECT_TRUE(lobby.Run(ann, "map map-a"));
    EXPECT_TRUE(lobby.IsConnected(bo));
    const std::vector<SessionClient> clients = ClientsOf(lobby);
    // Ann, Bo and the bot. The checks below index the list, so a wrong count has to end the test
    // here.
    ASSERT_EQ(clients.size(), 3u);
    // The same map leaves the bot ready; on a change to another map its state is reset, as the bot
    // test below expects.
    EXPECT_EQ(clients[2].State, ClientState::Ready);
    // Bo's 4 from the setup has to be gone although he kept both his place and his map.
    for (const SessionClient& client : clients) EXPECT_EQ(client.SlotValueA, 0) << client.Index;
    EXPECT_EQ(clients[1].Slot, "Multi1");
    // The locked slot's colour is the definition's (the content applies it).
    EXPECT_EQ(static_cast<uint32_t>(clients[1].AssignedValue), 0xFF30A030u);
    // {2, 3} is emptied, and Multi3, closed by command before, is open again.
    EXPECT_TRUE(lobby.OnHost([](Server& server) {
        return server.LobbyInfo().IntegerSet.empty() && !server.LobbyInfo().Slots.Find("Multi3")->Closed;
    }));
    EXPECT_EQ(lobby.Handlers->ClientRecords().Count(), 1u);
    const std::vector<std::string> names = lobby.ReceivedNames(bo);
    EXPECT_TRUE(AnyHolds(names, EngineCommandNames::GameSetup));
    // Kept in a variable because a second call would find the queue empty, and three checks need
    // the same messages.
    const std::vector<std::string> messages = lobby.Messages(ann);
    EXPECT_TRUE(AnyHolds(messages, LobbyRequestHandlers::MapChangedKey));
    EXPECT_TRUE(AnyHolds(messages, "Title of map-a"));
    EXPECT_FALSE(AnyHolds(messages, Server::TwoHumansRequiredKey));
}

// Two playable definitions meet four humans and a bot. Ann and Bo, first in order, take North and
// South; Cy, who held a slot, finds none left, Dee never had one, and the bot has no slot to move
// to.
TEST(LobbyMapChangeTest, ClientsMoveIntoTheNewSlotsInOrderAndTheRestLeave) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    const int32_t cy = lobby.Join("Cy");
    const int32_t dee = lobby.Join("Dee");
    lobby.OnHost([&](Server& server) {
        lobby.Rules().BotList = {{"easy", "Easy AI"}};
        // Map-b: two playable slots of other keys, and one that is not.
        lobby.Rules(LobbyFixture::MapB).Definitions = {Definition("North"), Definition("Neutral", false),
                                                       Definition("South")};
        // Bo's south is listed with false and so falls back to the random faction, while Ann's
        // north is listed with true and is kept.
        lobby.Rules(LobbyFixture::MapB).FactionList = {{"Random", true}, {"north", true}, {"south", false}};
        server.LobbyInfo().ClientWithIndex(bo)->ChoiceText = "south";
        server.LobbyInfo().ClientWithIndex(ann)->ChoiceText = "north";
        // Dee watches; Cy holds Multi3, Multi2 gets a bot.
        server.LobbyInfo().ClientWithIndex(dee)->Slot.reset();
        // Leaves Multi2 free for the slot_bot command, which is why the bot is added after this
        // block.
        server.LobbyInfo().ClientWithIndex(cy)->Slot = "Multi3";
        server.LobbyInfo().GlobalSettings.AllowsSinglePlayer = false;
    });
    EXPECT_TRUE(lobby.Run(ann, "slot_bot Multi2 0 easy"));
    EXPECT_TRUE(lobby.Run(ann, "map map-b"));

    EXPECT_EQ(MapOf(lobby), "map-b");
    // Neutral is not playable and leaves no gap: the keys follow the order of the remaining
    // definitions.
    EXPECT_EQ(SlotKeysOf(lobby), (std::vector<std::string>{"North", "South"}));
    EXPECT_TRUE(WasSentAway(lobby, cy));
    EXPECT_TRUE(WasSentAway(lobby, dee));
    const std::vector<SessionClient> clients = ClientsOf(lobby);
    // Of five clients Cy, Dee and the bot are gone.
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].Slot, "North");
    EXPECT_EQ(clients[0].ChoiceText, "north");
    EXPECT_EQ(clients[1].Slot, "South");
    EXPECT_EQ(clients[1].ChoiceText, LobbyRequestHandlers::RandomFactionKey);
    const std::vector<std::string> messages = lobby.Messages(bo);
    EXPECT_TRUE(AnyHolds(messages, "Title of map-b"));
    EXPECT_TRUE(AnyHolds(messages, "Ann"));
    EXPECT_TRUE(AnyHolds(messages, Server::TwoHumansRequiredKey));
}

// Old and new maps share their keys in reverse order. Moving clients key by key in place would go
// wrong: Ann goes from Multi0 to Multi3, and the step for Multi3 would then carry her back to
// Multi0. The moves must therefore work from the slots held before the change.
TEST(LobbyMapChangeTest, KeysRepeatedInAnotherOrderMoveEachClientOnce) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    std::vector<int32_t> joined;
    for (std::string name : {"Ann", "Bo", "Cy", "Dee"}) joined.push_back(lobby.Join(name));
    lobby.OnHost([&](Server&) {
        lobby.Rules(LobbyFixture::MapB).Definitions = {Definition("Multi3"), Definition("Multi2"), Definition("Multi1"),
                                                       Definition("Multi0")};
    });
    EXPECT_TRUE(lobby.Run(joined[0], "map map-b"));
    // Slots pair up by position and not by name, so the client who joined as number i gets the new
    // map's slot number i.
    const std::string expected[] = {"Multi3", "Multi2", "Multi1", "Multi0"};
    for (std::size_t i = 0; i < joined.size(); ++i) {
        EXPECT_TRUE(lobby.IsConnected(joined[i])) << i;
        EXPECT_EQ(lobby.Client(joined[i]).Slot, expected[i]) << i;
    }
}

// Three bots cover the three outcomes on map-b. The hard bot in Multi1 leaves because that slot
// takes no bots, the easy one in Multi2 because map-b does not list its type, and the hard one in
// Multi3 stays.
TEST(LobbyMapChangeTest, BotsTheNewSlotOrRulesDoNotTakeLeaveAndTheRestAreNotReady) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    lobby.OnHost([&](Server& server) {
        lobby.Rules().BotList = {{"easy", "Easy AI"}, {"hard", "Hard AI"}};
        lobby.Rules(LobbyFixture::MapB).BotList = {{"hard", "Hard AI"}};
        lobby.Rules(LobbyFixture::MapB).Definitions[1].AllowBots = false;
        server.LobbyInfo().GlobalSettings.AllowsSinglePlayer = true;
    });
    EXPECT_TRUE(lobby.Run(ann, "slot_bot Multi1 0 hard"));
    EXPECT_TRUE(lobby.Run(ann, "slot_bot Multi2 0 easy"));
    EXPECT_TRUE(lobby.Run(ann, "slot_bot Multi3 0 hard"));
    lobby.OnHost([](Server& server) {
        // Gives the human and the bots states that the change has to replace, so an untouched
        // state would fail the checks.
        for (SessionClient& client : server.LobbyInfo().Clients)
            client.State = client.IsBot() ? ClientState::Ready : ClientState::Prepared;
    });
    EXPECT_TRUE(lobby.Run(ann, "map map-b"));
    const std::vector<SessionClient> clients = ClientsOf(lobby);
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].Index, ann);
    // A human's map status starts afresh.
    EXPECT_EQ(clients[0].State, ClientState::NotReady);
    // The one bot left; its slot sits at the same position on both maps.
    EXPECT_EQ(clients[1].Slot, "Multi3");
    EXPECT_EQ(clients[1].State, static_cast<ClientState>(1));
    // A playable slot without bots calls for the notice.
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), Server::MapNoticeKey));
}

// Each refusal is answered to the sender alone and leaves the map as it was, whether the cause is
// the sender, the map's status, its id or the allowed pool.
TEST(LobbyMapChangeTest, RefusedRequestsLeaveTheLobbyAlone) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps([](ServerSettingsSection& settings) {
                           settings.AllowRemoteMapLookups = false;
                       }));
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    // With this status a map is looked up when the settings allow it, as the next test shows. Here
    // lookups are off, so the answer must be a refusal at once.
    lobby.OnHost([&](Server&) { lobby.Statuses["map-c"] = 2; });
    EXPECT_TRUE(lobby.Run(bo, "map map-b"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::MapAdminOnlyKey));
    // Looked up, unknown, a text no status can name, outside the pool.
    for (std::string_view map : {"map-c", "map-z", "", "map b"}) {
        // The empty id arrives as "map " with nothing after the blank, and "map b" makes the
        // command "map map b".
        EXPECT_TRUE(lobby.Run(ann, fmt::format("map {}", map))) << map;
        EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MapUnavailableKey)) << map;
    }
    // Narrows the pool to the current map, so map-b, which other tests select freely, is refused.
    lobby.OnHost([](Server& server) { server.SetAllowedMaps(std::set<std::string>{"map-a"}); });
    EXPECT_TRUE(lobby.Run(ann, "map map-b"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MapUnavailableKey));
    EXPECT_EQ(MapOf(lobby), "map-a");
    EXPECT_TRUE(lobby.TakeLookUps().empty());
    // Bo's own refusal was read above, so an empty queue shows he was told nothing of Ann's failed
    // requests.
    EXPECT_TRUE(lobby.Messages(bo).empty());
}

// A lookup leaves the map unchanged until its answer comes, and several answers for one map must
// produce one change and one message.
TEST(LobbyMapChangeTest, RemoteLookupsAnswerOnTheHostThreadAndTheFirstAnswerWins) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server&) { lobby.Statuses["map-b"] = 2; });
    EXPECT_TRUE(lobby.Run(ann, "map map-b"));
    EXPECT_TRUE(lobby.Run(ann, "map map-b"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MapSearchingKey));
    std::vector<LobbyFixture::LookUp> lookUps = lobby.TakeLookUps();
    // The repeated request is not merged with the first: both start a lookup, which gives the test
    // two answers to play against each other.
    ASSERT_EQ(lookUps.size(), 2u);
    EXPECT_EQ(lookUps[0].MapId, "map-b");
    EXPECT_EQ(MapOf(lobby), "map-a");

    // The answers come from another thread, as the map cache's would.
    std::thread([&] {
        // The answers come in reverse order, so it is the first to arrive that changes the map,
        // not the first requested.
        lookUps[1].Found("map-b");
        lookUps[0].Found("map-b");
    }).join();
    EXPECT_EQ(MapOf(lobby), "map-b");
    EXPECT_EQ(CountHolding(lobby.Messages(bo), LobbyRequestHandlers::MapChangedKey), 1);

    // A failed lookup is told once, whatever the cache repeats.
    EXPECT_TRUE(lobby.Run(ann, "map map-c"));
    // Holds just the new lookup, because the earlier two were already taken.
    lookUps = lobby.TakeLookUps();
    ASSERT_EQ(lookUps.size(), 1u);
    std::thread([&] {
        lookUps[0].Failed();
        lookUps[0].Failed();
    }).join();
    EXPECT_EQ(CountHolding(lobby.Messages(ann), LobbyRequestHandlers::MapUnavailableKey), 1);
    // A failed lookup leaves the map chosen before it in force.
    EXPECT_EQ(MapOf(lobby), "map-b");
}

// Lookups can outlive both the client who asked and the host itself, so their callbacks may not
// rely on either still being there.
TEST(LobbyMapChangeTest, AnAnswerAfterTheRequesterLeftOrTheHostStoppedIsSafe) {
    // A dedicated host runs on when its admin leaves.
    LobbyFixture lobby(Server::DedicatedType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server&) { lobby.Statuses["map-b"] = 2; });
    EXPECT_TRUE(lobby.Run(ann, "map map-b"));
    EXPECT_TRUE(lobby.Run(ann, "map map-c"));
    std::vector<LobbyFixture::LookUp> lookUps = lobby.TakeLookUps();
    ASSERT_EQ(lookUps.size(), 2u);
    // Both lookups are pending when Ann's connection goes, so neither answer has a requester to
    // report to.
    lobby.OnHost([&](Server& server) { server.DropClient(*lobby.ConnectionOf(server, ann)); });
    // This failure has nobody to tell, and it does not keep the Found that follows on the same
    // lookup from changing the map.
    lookUps[0].Failed();
    lookUps[0].Found("map-b");
    EXPECT_EQ(MapOf(lobby), "map-b");
    const std::vector<std::string> messages = lobby.Messages(bo);
    // Key and name must stand in the same text, which two separate AnyHolds calls would not prove.
    // The message still names Ann although she has left.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& text) {
        return text.find(LobbyRequestHandlers::MapChangedKey) != text.npos && text.find("Ann") != text.npos;
    }));
    // Destroys the host while the second lookup is open. Nothing is asserted afterwards: the two
    // calls just have to return without using the host.
    lobby.Host.reset();
    lookUps[1].Found("map-c");
    lookUps[1].Failed();
}

} // namespace LobbyMapChangeTests
} // namespace Veltor::Common
