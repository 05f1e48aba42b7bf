/*
 * Checks how the lobby takes in command texts and what the commands do to ready states, map status
 * and the start of the game. A text is split at its first blank, passes the checks on game state
 * and readiness, and then reaches the handler for its word; the tests send it through Run or call
 * one stage directly. Map status reports update the client at once, but the tick passes them on at
 * intervals, so those tests set the clock by hand. The ready states in turn decide whether a start
 * goes through.
 */
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LobbyRequestHandlersTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// The client has the selected map in full.
void HasMap(SessionClient& client, std::string_view map = LobbyFixture::MapA) {
    // The map check compares this text with the selected map, so it has to go with the two status
    // fields: a client complete for map-b does not pass for map-a. StatusB is the percentage of a
    // status report.
    client.IdentityText = std::string(map);
    client.StatusA = 5;
    client.StatusB = 100;
}

// A true result means the word was found, even if its arguments were useless; an unknown word
// gives false. That is why the malformed requests here return true and yet change nothing.
TEST(LobbyRequestHandlersTest, SplitsTheWordAtTheFirstBlankAndMatchesItExactly) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    // No blank: the whole text is the word, with no arguments.
    EXPECT_TRUE(lobby.Run(ann, "state"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MalformedCommandKey));
    // Two blanks: the argument text starts with the second one, so the
    // client index is empty.
    EXPECT_TRUE(lobby.Run(ann, fmt::format("team  {} 3", ann)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MalformedCommandKey));
    // The team number was not taken from the wrong position: with the client index empty, the
    // request is dropped whole.
    EXPECT_EQ(lobby.Client(ann).SlotValueB, 0);
    EXPECT_TRUE(lobby.Run(ann, fmt::format("team {} 3", ann)));
    EXPECT_EQ(lobby.Client(ann).SlotValueB, 3);
    // Other letter case and unknown words are not found.
    EXPECT_FALSE(lobby.Run(ann, fmt::format("Team {} 4", ann)));
    // Only the first word is looked up, here "nothing", and no handler has that name.
    EXPECT_FALSE(lobby.Run(ann, "nothing at all"));
    EXPECT_FALSE(lobby.Run(ann, ""));
    EXPECT_EQ(lobby.Client(ann).SlotValueB, 3);

    EXPECT_EQ(LobbyRequestHandlers::FirstWord("a b c"), "a");
    EXPECT_EQ(LobbyRequestHandlers::FirstWord("abc"), "abc");
    EXPECT_EQ(LobbyRequestHandlers::FirstWord(""), "");
    // A missing connection or client is no command.
    EXPECT_FALSE(lobby.OnHost([&](Server& server) {
        return lobby.Handlers->InterpretCommand(server, nullptr, server.LobbyInfo().ClientWithIndex(ann), "state");
    }));
}

TEST(LobbyRequestHandlersTest, WhileTheGameRunsOnlyTheKickPrefixesPass) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    // Sets the state directly, so no start conditions have to be met first.
    lobby.OnHost([](Server& server) { server.SetState(Server::PlayingState); });
    const std::string text = fmt::format("team {} 2", ann);
    // Unlike a malformed request, one stopped by the game state returns false. The sender gets a
    // single message, which quotes the full text of the command.
    EXPECT_FALSE(lobby.Run(ann, text));
    const std::vector<std::string> messages = lobby.Messages(ann);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(LobbyRequestHandlers::UnavailableInGameKey), std::string::npos);
    EXPECT_NE(messages[0].find(text), std::string::npos);
    for (std::string_view allowed : {"kick 1", "vote_kick 1 True"}) {
        EXPECT_TRUE(lobby.OnHost([&](Server& server) {
            // Calls just the check and not Run, so nobody is kicked and the client list stays as
            // it is for the second word.
            ServerConnection* connection = lobby.ConnectionOf(server, ann);
            return lobby.Handlers->CheckCommandAllowed(server, *connection, *server.ClientOf(connection), allowed);
        })) << allowed;
    }
    EXPECT_TRUE(lobby.Messages(ann).empty());
    EXPECT_EQ(lobby.Client(ann).SlotValueB, 0);
}

// A ready client may not change its team but can take its readiness back, which is the way to be
// allowed other commands again.
TEST(LobbyRequestHandlersTest, AReadyClientMaySendTheReadySetOnly) {
    LobbyFixture lobby(0);
    const int32_t ann = lobby.Join("Ann");
    lobby.Join("Bo");
    lobby.OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(ann)->State = ClientState::Ready; });
    EXPECT_FALSE(lobby.Run(ann, fmt::format("team {} 2", ann)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::NotWhileReadyKey));
    EXPECT_TRUE(lobby.Run(ann, "state Prepared"));
    EXPECT_EQ(lobby.Client(ann).State, ClientState::Prepared);

    for (std::string_view word : {"state", "MapStatus", "startgame", "startgame_map"})
        EXPECT_TRUE(LobbyRequestHandlers::IsAllowedWhileReady(word)) << word;
    // State with a capital and the empty word are refused, so the match is exact.
    for (std::string_view word : {"team", "option", "State", ""})
        EXPECT_FALSE(LobbyRequestHandlers::IsAllowedWhileReady(word)) << word;
}

TEST(LobbyRequestHandlersTest, ValidatesSlotRequests) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    ::Veltor::Testing::CapturedLog log;
    // The last argument says whether the request is reserved for the admin. The helper finds the
    // sender's connection and client anew on the host for each call.
    const auto validate = [&](int32_t sender, std::string_view key, bool admin) {
        return lobby.OnHost([&](Server& server) {
            ServerConnection* connection = lobby.ConnectionOf(server, sender);
            return lobby.Handlers->ValidateSlotRequest(server, *connection, *server.ClientOf(connection), key, admin);
        });
    };
    EXPECT_TRUE(validate(ann, "Multi2", true));
    EXPECT_TRUE(validate(bo, "Multi2", false));
    // The same request passed with the flag off, so it is Bo's lack of admin rights that fails
    // here.
    EXPECT_FALSE(validate(bo, "Multi2", true));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::SlotAdminOnlyKey));
    // Ann is the admin, so the unknown key is what fails. The line break in it is logged as a
    // backslash and n, which keeps the entry on one line.
    EXPECT_FALSE(validate(ann, "Nowhere\n", true));
    EXPECT_TRUE(AnyHolds(log.Lines(), "Nowhere\\n"));
}

// The result is 0 for a refused report, 1 for one that changes nothing, 2 for a change and 3 for a
// complete map. A record to send exists from 2 upwards.
TEST(LobbyRequestHandlersTest, StatusReportsAreEvaluatedAgainstTheSelectedMap) {
    SessionClient client;
    client.Index = 3;
    const std::optional<std::string> map = "map-a";
    struct Case {
        std::string_view Text;
        int32_t Result;
    };
    // The cases share one client, so their order matters: the same "Downloading 10" gives 2 the
    // first time and 1 the second. Another map, a missing percentage, a lower-case state and
    // Available with 99 are refused.
    const Case cases[] = {
        {"map-b Downloading 10", 0}, {"map-a Downloading", 0},    {"map-a downloading 10", 0},
        {"map-a Available 99", 0},   {"map-a Downloading 10", 2}, {"map-a Downloading 10", 1},
    };
    for (const Case& c : cases) {
        auto [result, record] = LobbyRequestHandlers::EvaluateStatusReport(&client, map, c.Text);
        EXPECT_EQ(result, c.Result) << c.Text;
        EXPECT_EQ(record.has_value(), c.Result >= 2) << c.Text;
    }
    EXPECT_EQ(client.StatusB, 10);
    auto [complete, record] = LobbyRequestHandlers::EvaluateStatusReport(&client, map, "map-a Available 100");
    EXPECT_EQ(complete, 3);
    ASSERT_TRUE(record);
    // A report of the complete map makes the record Prepared without a separate state command.
    EXPECT_EQ(record->State, ClientState::Prepared);
    EXPECT_EQ(record->ClientIndex, 3);
    // With no map selected there is nothing to compare with, so even a complete report is refused.
    EXPECT_EQ(LobbyRequestHandlers::EvaluateStatusReport(&client, std::nullopt, "map-a Available 100").first, 0);
}

TEST(LobbyRequestHandlersTest, RefusedReportsCountAndChangeNothing) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    // One report names another map, one cannot be parsed, and one claims Available with 7 percent.
    for (std::string_view text : {"MapStatus map-b Missing -1", "MapStatus nonsense", "MapStatus map-a Available 7"})
        EXPECT_TRUE(lobby.Run(ann, std::string(text)));
    EXPECT_EQ(lobby.OnHost([&](Server&) { return lobby.Handlers->RejectedReports(); }), 3);
    const SessionClient client = lobby.Client(ann);
    // These are the values the client had after joining, so the refused reports left no trace in
    // its status.
    EXPECT_EQ(client.StatusA, 0);
    EXPECT_EQ(client.StatusB, -1);
    EXPECT_TRUE(lobby.Messages(ann).empty());

    // Accepted without a change: nothing to send.
    lobby.OnHost([&](Server& server) {
        // Joining already leaves records, so they are cleared first; the count of 0 at the end
        // then speaks for this report alone.
        lobby.Handlers->ClientRecords().Clear();
        SessionClient& c = *server.LobbyInfo().ClientWithIndex(ann);
        c.IdentityText = "map-a";
        // Together with the 50 below this equals the report that follows, which is therefore
        // accepted as no change.
        c.StatusA = 3;
        c.StatusB = 50;
    });
    EXPECT_TRUE(lobby.Run(ann, "MapStatus map-a Downloading 50"));
    EXPECT_EQ(lobby.OnHost([&](Server&) { return lobby.Handlers->ClientRecords().Count(); }), 0u);
}

// Status goes out at most once in 250 units of the clock. The report at 1000 is sent at once;
// those at 1100 and 1200 wait, the later replacing the earlier, so 1249 sends nothing and 1250
// sends 30 percent.
TEST(LobbyRequestHandlersTest, TheTickSendsTheNewestStatusOncePerInterval) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    // Reading empties the client's queue, so each call gives the progress sent since the previous
    // one.
    const auto progressOf = [&](int32_t client) {
        std::vector<std::string> texts;
        for (const auto& sent : lobby.Received(client))
            if (sent.Name == EngineCommandNames::MapProgress) texts.push_back(sent.Text);
        return texts;
    };
    // The clock is set before the report and the tick runs last, so both see the same time.
    // Without a report it is a tick alone.
    const auto at = [&](int64_t time, std::optional<std::string> report) {
        lobby.Clock.Set(time);
        if (report) {
            EXPECT_TRUE(lobby.Run(ann, *report));
        }
        lobby.OnHost([&](Server& server) { lobby.Handlers->Tick(server); });
    };
    at(1000, "MapStatus map-a Downloading 10");
    std::vector<std::string> first = progressOf(bo);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("Percent: 10"), std::string::npos);
    at(1100, "MapStatus map-a Downloading 20");
    at(1200, "MapStatus map-a Downloading 30");
    at(1249, std::nullopt);
    EXPECT_TRUE(progressOf(bo).empty());
    at(1250, std::nullopt);
    std::vector<std::string> second = progressOf(bo);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("Percent: 30"), std::string::npos);
    // The reporting client receives its own progress too. Ann's queue was not read in between, so
    // both sends are counted here.
    EXPECT_EQ(progressOf(ann).size(), 2u);

    // A due record of a client on another map is dropped, yet counts as sent.
    at(1300, "MapStatus map-a Downloading 40");
    // The report at 1300 came 50 after the last send and is still waiting when the map changes
    // under it. Ann's status keeps naming map-a.
    lobby.OnHost([&](Server& server) { server.LobbyInfo().GlobalSettings.MapId = "map-b"; });
    at(1600, std::nullopt);
    EXPECT_TRUE(progressOf(bo).empty());
    // The dropped record must not stay pending, or later ticks would take it up again.
    EXPECT_FALSE(lobby.OnHost([&](Server&) { return lobby.Handlers->ClientRecords().Find(ann)->Pending.has_value(); }));
}

// Refusals are gathered and logged as one line with their number, at most once in 5000 units of
// the clock.
TEST(LobbyRequestHandlersTest, RefusedReportsAreLoggedOnceInFiveSeconds) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    ::Veltor::Testing::CapturedLog log;
    const auto tick = [&](int64_t time) {
        lobby.Clock.Set(time);
        lobby.OnHost([&](Server& server) { lobby.Handlers->Tick(server); });
    };
    // Five refusals between 1000 and 1800, all before the first log line is due.
    for (int32_t i = 0; i < 5; ++i) {
        lobby.Clock.Set(1000 + i * 200);
        EXPECT_TRUE(lobby.Run(ann, "MapStatus map-b Missing -1"));
    }
    // One short of 5000, so the refusals are still held back.
    tick(4999);
    const auto countLines = [&] {
        int32_t count = 0;
        // Goes over all lines captured so far, so the count is a running total and not the news
        // since the last call.
        for (const std::string& line : log.Lines())
            count += line.find("map status reports were refused") != std::string::npos;
        return count;
    };
    EXPECT_EQ(countLines(), 0);
    tick(5000);
    ASSERT_EQ(countLines(), 1);
    EXPECT_TRUE(AnyHolds(log.Lines(), "5 map status reports were refused"));
    EXPECT_EQ(lobby.OnHost([&](Server&) { return lobby.Handlers->LastRejectLog(); }), 5000);
    // The interval has long passed, but nothing was refused since the last line, so the total
    // stays at 1.
    tick(20000);
    EXPECT_EQ(countLines(), 1);
}

// On a type 0 host all three clients fall back to Prepared. On a network host Ann, who has the
// map, does so too, while Bo, who lacks it, becomes NotReady. The bot needs no map on either.
TEST(LobbyRequestHandlersTest, ResetsReadyStatesByTheMapCheckOnNetworkHosts) {
    for (int32_t type : {0, Server::NetworkType}) {
        LobbyFixture lobby(type);
        const int32_t ann = lobby.Join("Ann");
        const int32_t bo = lobby.Join("Bo");
        lobby.OnHost([&](Server& server) {
            SessionInfo& info = server.LobbyInfo();
            HasMap(*info.ClientWithIndex(ann));
            info.ClientWithIndex(bo)->State = ClientState::Ready;
            // The bot goes straight into the client list, with no map status, to show that it is
            // spared the map check.
            SessionClient bot;
            bot.Index = 9;
            bot.Bot = "easy";
            bot.State = ClientState::Ready;
            info.Clients.push_back(bot);
            // Runs in the same host call as the setup, so no other work of the host comes between
            // the two.
            lobby.Handlers->ResetReadyStates(server);
        });
        EXPECT_EQ(lobby.Client(ann).State, ClientState::Prepared) << type;
        EXPECT_EQ(lobby.Client(bo).State, type == 0 ? ClientState::Prepared : ClientState::NotReady) << type;
        EXPECT_EQ(lobby.Client(9).State, ClientState::Prepared) << type;
    }
}

// The three clients stand for an observer (4), a bot (5) and a player in a slot (6); most helpers
// below treat these kinds differently.
TEST(LobbyRequestHandlersTest, StatusHelpers) {
    std::vector<SessionClient> clients(3);
    clients[0].Index = 4;
    clients[1].Index = 5;
    clients[1].Bot = "easy";
    clients[2].Index = 6;
    clients[2].Slot = "Multi0";
    // Returns whether any status changed. The humans move on to map-b, in a slot or not, and the
    // bot is passed over, so its text stays empty.
    EXPECT_TRUE(LobbyRequestHandlers::RefreshMapStatusForAll(clients, "map-a", "map-b"));
    EXPECT_EQ(clients[0].IdentityText, "map-b");
    EXPECT_EQ(clients[2].IdentityText, "map-b");
    EXPECT_FALSE(clients[1].IdentityText);
    EXPECT_FALSE(LobbyRequestHandlers::RefreshMapStatusForAll(clients, "map-b", "map-b"));
    // A map id must be a single word, as status reports separate their parts by blanks.
    EXPECT_THROW(LobbyRequestHandlers::RefreshMapStatusForAll(clients, "map-b", "two words"), ArgumentError);
    EXPECT_THROW(LobbyRequestHandlers::RefreshMapStatus(nullptr, "map-a"), ArgumentNullError);

    // Just the observer is listed: 5 is a bot and 6 has a slot. With false the list is empty for
    // the same clients.
    EXPECT_EQ(LobbyRequestHandlers::SpectatorIndices(clients, true), std::vector<int32_t>{4});
    EXPECT_TRUE(LobbyRequestHandlers::SpectatorIndices(clients, false).empty());

    EXPECT_TRUE(LobbyRequestHandlers::IsZeroOrOne(0));
    EXPECT_TRUE(LobbyRequestHandlers::IsZeroOrOne(1));
    EXPECT_FALSE(LobbyRequestHandlers::IsZeroOrOne(2));
    EXPECT_FALSE(LobbyRequestHandlers::IsZeroOrOne(-1));

    SessionClient ready;
    HasMap(ready);
    const std::optional<std::string> map = "map-a";
    // The first argument turns the map check on. The client matches the map in this call and the
    // next, so the last argument decides: 2 passes and 1 does not.
    EXPECT_TRUE(LobbyRequestHandlers::CanSetReadyState(true, &ready, map, 2));
    EXPECT_FALSE(LobbyRequestHandlers::CanSetReadyState(true, &ready, map, 1));
    EXPECT_FALSE(LobbyRequestHandlers::CanSetReadyState(true, &ready, std::string("map-b"), 0));
    // This client's status names map-b, yet it passes for map-a because the check is off. A null
    // client is refused even then.
    EXPECT_TRUE(LobbyRequestHandlers::CanSetReadyState(false, &clients[0], map, 0));
    EXPECT_FALSE(LobbyRequestHandlers::CanSetReadyState(false, nullptr, map, 0));
}

TEST(LobbyRequestHandlersTest, ReadyStatesParseByExactNameAndFollowTheMapCheck) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    // NotReady is a state of the program but cannot be asked for; numbers, lower case and Dropped
    // are no better. Ready is turned down here as well, though hosts of types 0 and 1 take it
    // below.
    for (std::string_view text : {"state NotReady", "state 2", "state ready", "state Dropped", "state Ready"}) {
        EXPECT_TRUE(lobby.Run(ann, std::string(text))) << text;
        EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MalformedCommandKey)) << text;
        EXPECT_EQ(lobby.Client(ann).State, ClientState::NotReady) << text;
    }
    // Without the map a network host's client stays as it is; with it, it
    // becomes ready.
    lobby.OnHost([&](Server& server) { HasMap(*server.LobbyInfo().ClientWithIndex(ann)); });
    EXPECT_TRUE(lobby.Run(ann, "state Prepared"));
    EXPECT_EQ(lobby.Client(ann).State, ClientState::Prepared);

    // Hosts of types 0 and 1 do not check the map.
    for (int32_t type : {0, 1}) {
        LobbyFixture local(type);
        const int32_t bo = local.Join("Bo");
        // Cy joins and stays unready. Without Cy, Bo would be the last client to become ready and
        // the game would start, as the next test shows.
        local.Join("Cy");
        EXPECT_TRUE(local.Run(bo, "state Ready"));
        EXPECT_EQ(local.Client(bo).State, ClientState::Ready) << type;
        EXPECT_TRUE(AnyHolds(local.ReceivedNames(bo), EngineCommandNames::SetupClients)) << type;
    }
}

// No start command is sent. One ready client of two leaves the host in the lobby; the second sets
// off the start.
TEST(LobbyRequestHandlersTest, TheLastClientToBecomeReadyStartsTheGame) {
    LobbyFixture lobby(0);
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    EXPECT_TRUE(lobby.Run(ann, "state Ready"));
    EXPECT_EQ(lobby.Host->State(), Server::LobbyState);
    EXPECT_TRUE(lobby.Run(bo, "state Ready"));
    EXPECT_EQ(lobby.Host->State(), Server::PlayingState);
    EXPECT_TRUE(AnyHolds(lobby.ReceivedNames(ann), EngineCommandNames::StartGame));
}

// Walks through the obstacles one at a time, removing each before the next: no players in slots,
// too few players, a sender who is not the admin, too few spawn points, and finally a start that
// succeeds.
TEST(LobbyRequestHandlersTest, TheStartCommandReportsWhyItCannotStart) {
    LobbyFixture lobby(0);
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    // Nobody in a slot: the order, not a message.
    lobby.OnHost([](Server& server) {
        for (SessionClient& client : server.LobbyInfo().Clients) client.Slot.reset();
    });
    EXPECT_TRUE(lobby.Run(ann, "startgame"));
    const std::vector<LobbyTesting::Sent> sent = lobby.Received(ann);
    // Exactly one order goes out, so the refusal is not repeated as a lobby message.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Name, LobbyRequestHandlers::NoPlayersOrder);
    EXPECT_EQ(sent[0].Text, LobbyRequestHandlers::NoPlayersText);

    lobby.OnHost([&](Server& server) {
        // Ann alone has a slot and a single player is not allowed, so she is one player short. Bo
        // is connected but does not count.
        server.LobbyInfo().ClientWithIndex(ann)->Slot = "Multi0";
        server.LobbyInfo().GlobalSettings.AllowsSinglePlayer = false;
    });
    EXPECT_TRUE(lobby.Run(ann, "startgame"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::TooFewPlayersKey));
    // Only the admin may start when others are not ready.
    lobby.OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(bo)->Slot = "Multi1"; });
    EXPECT_TRUE(lobby.Run(bo, "startgame"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::StartNotAllowedKey));
    // More players than free spawn points blocks the start.
    lobby.OnHost([](Server& server) { server.LobbyInfo().IntegerSet = {1, 2, 3}; });
    EXPECT_TRUE(lobby.Run(ann, "startgame"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::StartBlockedKey));
    // The start refuses whoever is not ready, and refusing the admin of a
    // local host would stop it: the admin is ready.
    lobby.OnHost([&](Server& server) {
        // Frees the spawn points again; otherwise the start would be blocked for the same reason
        // as before.
        server.LobbyInfo().IntegerSet.clear();
        server.LobbyInfo().ClientWithIndex(ann)->State = ClientState::Ready;
    });
    EXPECT_TRUE(lobby.Run(ann, "startgame"));
    EXPECT_EQ(lobby.Host->State(), Server::PlayingState);
}

// This form of the start names the map and a number, and a refusal comes back as a report that
// repeats both, so the sender can match it to its request.
TEST(LobbyRequestHandlersTest, StartForAMapAnswersWithAReply) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    // Returns the first reply in the queue and empties the rest, or nothing if no reply came. It
    // must be called once per request.
    const auto replyTo = [&](int32_t client) -> std::optional<StartCheckReport> {
        for (const auto& sent : lobby.Received(client))
            if (sent.Name == LobbyRequestHandlers::StartReplyOrder) return StartCheckReport::Parse(sent.Text);
        return std::nullopt;
    };
    // Not the admin: kind 1 even for another map.
    EXPECT_TRUE(lobby.Run(bo, "startgame_map map-z 4"));
    std::optional<StartCheckReport> refused = replyTo(bo);
    ASSERT_TRUE(refused);
    // Map-z is not the selected map either, so kind 1 shows that the sender is checked before the
    // map. The admin's request for the same map gets kind 2.
    EXPECT_EQ(*refused, StartCheckReport(1, -1, 0, -1, "map-z", 4));
    EXPECT_TRUE(lobby.Run(ann, "startgame_map map-z 5"));
    EXPECT_EQ(replyTo(ann), StartCheckReport(2, -1, 0, -1, "map-z", 5));
    // The right map, but Bo lacks it: the start check's answer.
    lobby.OnHost([&](Server& server) {
        SessionClient& client = *server.LobbyInfo().ClientWithIndex(ann);
        HasMap(client);
        // Ann has the map and is prepared, so Bo is the one obstacle left and the reply must name
        // him.
        client.State = ClientState::Prepared;
    });
    EXPECT_TRUE(lobby.Run(ann, "startgame_map map-a 6"));
    std::optional<StartCheckReport> missing = replyTo(ann);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->ClientIndex(), bo);
    EXPECT_EQ(missing->Number(), 6);
    // A malformed request gets the usage message.
    EXPECT_TRUE(lobby.Run(ann, "startgame_map map-a"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MalformedCommandKey));
    // A client that has the map but has not said it is ready is named by
    // no client in the reply (its status goes with no code).
    lobby.OnHost([&](Server& server) {
        SessionClient& client = *server.LobbyInfo().ClientWithIndex(bo);
        // Gives Bo the map but leaves his state alone, so what is missing now is his readiness and
        // not the map.
        HasMap(client);
    });
    EXPECT_TRUE(lobby.Run(ann, "startgame_map map-a 7"));
    std::optional<StartCheckReport> unready = replyTo(ann);
    ASSERT_TRUE(unready);
    EXPECT_EQ(unready->ClientIndex(), -1);
    lobby.OnHost([&](Server& server) {
        // With both clients holding the map and prepared, the same command starts the game.
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Prepared;
    });
    EXPECT_TRUE(lobby.Run(ann, "startgame_map map-a 8"));
    EXPECT_EQ(lobby.Host->State(), Server::PlayingState);
}

} // namespace LobbyRequestHandlersTests
} // namespace Veltor::Common
