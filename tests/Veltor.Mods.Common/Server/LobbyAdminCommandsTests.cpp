/*
 * Drives the lobby's admin commands against a real host with loopback clients and checks both the
 * session and what the clients were told. Apart from one text sent over the wire, commands go
 * through Run, which executes them on the host thread. Run also returns true for a refused
 * command, so a refusal shows in its message key and in state that did not change. Reading a
 * client's messages consumes them, so a later check sees only what came after the previous read.
 * The first client to join is the admin, and join order assigns the slots from Multi0 on.
 */
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/Simulation/CommandRecord.h"

#include "TestSupport/CapturedLog.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Common {
namespace LobbyAdminCommandsTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// Reads the client's packets until its connection closes and then forgets the client, so ask once
// per client: a second call would look it up in Clients and throw.
bool WasKicked(LobbyFixture& lobby, int32_t index) { return lobby.WasRemoved(index, LobbyRequestHandlers::KickedText); }

// Walks the slots and not the client list, so the teams come in slot order whatever the order of
// joining. Empty slots and watchers add no entry, which makes the result as long as the number of
// occupied slots.
std::vector<int32_t> TeamsOf(LobbyFixture& lobby) {
    return lobby.OnHost([](Server& server) {
        std::vector<int32_t> teams;
        for (const auto& [key, slot] : server.LobbyInfo().Slots)
            if (const SessionClient* occupant = server.LobbyInfo().FindClient(key))
                teams.push_back(occupant->SlotValueB);
        return teams;
    });
}

TEST(LobbyAdminCommandsTest, TeamsAreCutFromTheSlotOrder) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    // The start hook set the lobby up with the map's four definitions. A fifth seat needs its
    // definition in the rules first and BuildSlots after it. The bot list must hold "easy" before
    // the slot_bot commands below name it.
    lobby.OnHost([&](Server& server) {
        PlayerReference fifth;
        fifth.Name = "Multi4";
        fifth.Playable = true;
        lobby.Rules().Definitions.push_back(fifth);
        lobby.Rules().BotList = {{"easy", "Easy AI"}};
        LobbyRequestHandlers::BuildSlots(server);
    });
    // Bots take the last three slots, leaving Ann and Bo as the only people. The row for a count
    // of 1 depends on this split.
    for (std::string_view slot : {"Multi2", "Multi3", "Multi4"})
        EXPECT_TRUE(lobby.Run(ann, fmt::format("slot_bot {} 0 easy", slot)));
    struct Case {
        std::string_view Count;
        std::vector<int32_t> Teams;
    };
    // The client at position i of n gets i * teams / n + 1 in whole numbers: two teams over five
    // clients give 1, 1, 1, 2, 2. The count is clamped first, so 9 becomes (5 + 1) / 2 = 3 and -4
    // becomes 0, which stands for no team. A count of 1 is a case of its own: people go to team 1
    // and bots to team 2.
    const Case cases[] = {
        {"2", {1, 1, 1, 2, 2}}, {"9", {1, 1, 2, 2, 3}}, {"-4", {0, 0, 0, 0, 0}},
        {"1", {1, 1, 2, 2, 2}}, {"0", {0, 0, 0, 0, 0}}, {"3", {1, 1, 2, 2, 3}},
    };
    // The cases share one lobby, so their order matters. Both rows of zeros follow a row with
    // teams, which shows that teams are taken away and not just never given.
    for (const Case& c : cases) {
        EXPECT_TRUE(lobby.Run(ann, fmt::format("assignteams {}", c.Count))) << c.Count;
        EXPECT_EQ(TeamsOf(lobby), c.Teams) << c.Count;
    }
    // A locked team stays and leaves the list, still counting for the
    // clamp: 9 teams over five slotted clients are three, over four listed.
    lobby.OnHost([&](Server& server) {
        server.LobbyInfo().Slots.Find("Multi1")->LockTeam = true;
        // The share-out never yields 7 here, so finding it afterwards proves that the locked
        // client was passed over.
        server.LobbyInfo().ClientWithIndex(bo)->SlotValueB = 7;
    });
    EXPECT_TRUE(lobby.Run(ann, "assignteams 9"));
    // The four unlocked clients share three teams: 0 / 4, 3 / 4, 6 / 4 and 9 / 4, each plus one,
    // give 1, 1, 2 and 3 around Bo's 7. Clamping over those four alone would allow two teams and
    // end in 2, 2.
    EXPECT_EQ(TeamsOf(lobby), (std::vector<int32_t>{1, 7, 1, 2, 3}));

    EXPECT_TRUE(lobby.Run(ann, "assignteams many"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::InvalidTeamCountKey));
    // A count of 0 would clear teams if it were obeyed, so the unchanged list below shows that the
    // refusal came before any assignment.
    EXPECT_TRUE(lobby.Run(bo, "assignteams 0"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::TeamsAdminOnlyKey));
    EXPECT_EQ(TeamsOf(lobby), (std::vector<int32_t>{1, 7, 1, 2, 3}));
}

TEST(LobbyAdminCommandsTest, ATeamCountWithLineFeedsSentToTheHostIsAnsweredAndTheSenderStays) {
    // What a fuzz run once sent: the answer echoes the text, which no
    // message could carry as it stood, and the failure went out of the
    // host's command handling and dropped the admin.
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const std::vector<int32_t> teams = TeamsOf(lobby);
    // The literal contains zero bytes, so its length is passed along. Without the 73 the string
    // would end at the first of them and lose the line feed that the test is about.
    const std::string text("assignteams ==========\x01\x16\x1cGproperlora\x01\x00\x00\x01\x16\x1cGproGperloral"
                           "Settings:\n\tMap: ma",
                           73);
    // Run would hand the text straight to the handlers. Sending it from the client takes the
    // host's own receiving path, where a failure would cost the sender its connection.
    lobby.Clients.at(ann)->SendCommand(CommandRecord::LobbyCommandName, text);
    // Nothing here waits for the host to have read the command, so the marker that Messages relies
    // on could arrive before the answer. Reading on until the answer comes avoids that race, and
    // the checks below then run after the command was handled.
    EXPECT_TRUE(lobby.Clients.at(ann)->ReadUntil([](const ::Veltor::Testing::HostPacket& packet) {
        return packet.CommandText(EngineCommandNames::LocalizedMessages)
                   .value_or("")
                   .find(LobbyRequestHandlers::InvalidTeamCountKey) != std::string::npos;
    }));
    EXPECT_TRUE(lobby.IsConnected(ann));
    EXPECT_EQ(TeamsOf(lobby), teams);
}

TEST(LobbyAdminCommandsTest, KickingWithAndWithoutABan) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    const int32_t cy = lobby.Join("Cy");
    const int32_t dee = lobby.Join("Dee");
    // Cy watches; a bot takes Cy's slot.
    lobby.OnHost([&](Server& server) {
        lobby.Rules().BotList = {{"easy", "Easy AI"}};
        // Cy joined third and sits in Multi2. Clearing the slot makes Cy a watcher and frees the
        // seat for the bot.
        server.LobbyInfo().ClientWithIndex(cy)->Slot.reset();
    });
    EXPECT_TRUE(lobby.Run(ann, "slot_bot Multi2 0 easy"));
    const int32_t bot = lobby.OnHost([](Server& server) { return server.LobbyInfo().FindClient("Multi2")->Index; });
    lobby.Received(ann);
    struct Refusal {
        int32_t Sender;
        std::string Text;
        std::string_view Key;
    };
    // The refusals cover a sender who is not the admin, a missing ban word, the admin's own index,
    // a bot, which has an index but no connection to close, and an index that is no number. The
    // last two get the same answer as an unknown client.
    const Refusal refusals[] = {
        {bo, fmt::format("kick {} true", cy), LobbyRequestHandlers::KickAdminOnlyKey},
        {ann, fmt::format("kick {}", bo), LobbyRequestHandlers::MalformedCommandKey},
        {ann, fmt::format("kick {} true", ann), LobbyRequestHandlers::KickSelfKey},
        {ann, fmt::format("kick {} true", bot), LobbyRequestHandlers::NoSuchClientKey},
        {ann, "kick someone true", LobbyRequestHandlers::NoSuchClientKey},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_TRUE(lobby.Run(refusal.Sender, refusal.Text)) << refusal.Text;
        EXPECT_TRUE(AnyHolds(lobby.Messages(refusal.Sender), refusal.Key)) << refusal.Text;
    }
    // While the game runs, a player still in it stays.
    lobby.OnHost([&](Server& server) {
        // The state alone does not name Dee as a player of the game; the outcome entry with her
        // index does. Both are undone after the check, so the kicks below happen in the lobby
        // again.
        server.SetState(Server::PlayingState);
        PlayerOutcome outcome;
        outcome.ClientIndex = dee;
        server.PlayerOutcomes().push_back(outcome);
    });
    EXPECT_TRUE(lobby.Run(ann, fmt::format("kick {} false", dee)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::KickInGameKey));
    lobby.OnHost([](Server& server) {
        server.SetState(Server::LobbyState);
        server.PlayerOutcomes().clear();
    });
    // Four people and the bot: none of the refused kicks removed anybody.
    EXPECT_EQ(lobby.OnHost([](Server& server) { return server.LobbyInfo().Clients.size(); }), 5u);

    ::Veltor::Testing::CapturedLog log;
    // A ban word that is no boolean kicks without a ban.
    EXPECT_TRUE(lobby.Run(ann, fmt::format("kick {} maybe", bo)));
    EXPECT_TRUE(WasKicked(lobby, bo));
    // Kept in a variable because both checks need the same messages; a second call to Messages
    // would find them already consumed.
    std::vector<std::string> messages = lobby.Messages(dee);
    EXPECT_TRUE(AnyHolds(messages, LobbyRequestHandlers::KickedKey));
    EXPECT_FALSE(AnyHolds(messages, LobbyRequestHandlers::BannedKey));
    EXPECT_TRUE(lobby.OnHost([](Server& server) { return server.TempBans().empty(); }));

    // Read before the kick, since Client dereferences the session's entry, which is gone once Cy
    // has been removed.
    const std::optional<std::string> address = lobby.Client(cy).Address;
    ASSERT_TRUE(address);
    // The ban word counts in capitals too.
    EXPECT_TRUE(lobby.Run(ann, fmt::format("kick {} TRUE", cy)));
    EXPECT_TRUE(WasKicked(lobby, cy));
    messages = lobby.Messages(dee);
    EXPECT_TRUE(AnyHolds(messages, LobbyRequestHandlers::BannedKey));
    EXPECT_TRUE(AnyHolds(messages, "Cy"));
    // The list holds Cy's address once and nothing else, so the earlier kick of Bo left no entry.
    EXPECT_EQ(lobby.OnHost([](Server& server) { return server.TempBans(); }), std::vector<std::string>{*address});
    EXPECT_TRUE(AnyHolds(log.Lines(), fmt::format("Client {} is banned until the lobby resets", cy)));
}

TEST(LobbyAdminCommandsTest, VotingAClientOut) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    const int32_t cy = lobby.Join("Cy");
    // Here the boolean is strict: "perhaps" is malformed, while the same kind of word after kick
    // merely means no ban. A missing word and an extra one are refused as well.
    for (std::string text : {fmt::format("vote_kick {}", bo), fmt::format("vote_kick {} perhaps", bo),
                             fmt::format("vote_kick {} true extra", bo)}) {
        EXPECT_TRUE(lobby.Run(cy, text)) << text;
        EXPECT_TRUE(AnyHolds(lobby.Messages(cy), LobbyRequestHandlers::MalformedCommandKey)) << text;
    }
    EXPECT_TRUE(lobby.Run(cy, fmt::format("vote_kick {} true", cy)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(cy), LobbyRequestHandlers::KickSelfKey));
    EXPECT_TRUE(lobby.Run(cy, "vote_kick 99 true"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(cy), LobbyRequestHandlers::NoSuchClientKey));

    // In a running game a watcher is voted out at once by too few voters.
    lobby.OnHost([&](Server& server) {
        server.SetState(Server::PlayingState);
        // Without a slot Bo is a watcher, the case in which Ann's single vote is enough.
        server.LobbyInfo().ClientWithIndex(bo)->Slot.reset();
    });
    EXPECT_TRUE(lobby.Run(ann, fmt::format("vote_kick {} true", bo)));
    EXPECT_TRUE(WasKicked(lobby, bo));
    EXPECT_TRUE(AnyHolds(lobby.Messages(cy), LobbyRequestHandlers::VotedOutKey));
    // Being voted out removes the client but adds no temporary ban in this case.
    EXPECT_TRUE(lobby.OnHost([](Server& server) { return server.TempBans().empty(); }));
}

TEST(LobbyAdminCommandsTest, VoteKicksCanBeSwitchedOff) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps([](ServerSettingsSection& settings) {
                           // Runs before the host is constructed, so the host starts with vote
                           // kicks already off.
                           settings.EnableVoteKick = false;
                       }));
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    EXPECT_TRUE(lobby.Run(bo, fmt::format("vote_kick {} true", ann)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::VoteKickDisabledKey));
    EXPECT_TRUE(lobby.IsConnected(ann));
}

TEST(LobbyAdminCommandsTest, HandingTheAdminRoleOver) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server&) { lobby.Rules().BotList = {{"easy", "Easy AI"}}; });
    // Bo's index is passed for the bot, so that finding Ann as its controller after the first
    // hand-over shows a real change.
    EXPECT_TRUE(lobby.Run(ann, fmt::format("slot_bot Multi2 {} easy", bo)));
    const auto botController = [&] {
        return lobby.OnHost([](Server& server) { return server.LobbyInfo().FindClient("Multi2")->BotControllerIndex; });
    };
    // To oneself: kept, and the bots follow all the same.
    EXPECT_TRUE(lobby.Run(ann, fmt::format("make_admin {}", ann)));
    EXPECT_TRUE(lobby.Client(ann).IsAdmin);
    EXPECT_EQ(botController(), ann);
    // The announcement goes out even though the admin stayed the same.
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::NewAdminKey));

    EXPECT_TRUE(lobby.Run(ann, fmt::format("make_admin {}", bo)));
    EXPECT_FALSE(lobby.Client(ann).IsAdmin);
    EXPECT_TRUE(lobby.Client(bo).IsAdmin);
    EXPECT_EQ(botController(), bo);
    EXPECT_TRUE(lobby.Run(ann, fmt::format("make_admin {}", ann)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::AdminTransferAdminOnlyKey));
    // An unknown index gets a key of its own here, not the one that the kick commands answer with.
    EXPECT_TRUE(lobby.Run(bo, "make_admin 99"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::NoSuchAdminClientKey));
    EXPECT_FALSE(lobby.Client(ann).IsAdmin);
}

TEST(LobbyAdminCommandsTest, ReplacingTheLobby) {
    // Both types refuse the replacement even from the admin and with the session's own valid text,
    // so the type of host alone decides.
    for (int32_t type : {Server::NetworkType, Server::DedicatedType}) {
        LobbyFixture lobby(type, LobbyFixture::KnownMaps());
        const int32_t ann = lobby.Join("Ann");
        const std::string text = lobby.OnHost([](Server& server) { return server.LobbyInfo().Serialize(); });
        EXPECT_TRUE(lobby.Run(ann, fmt::format("sync_lobby {}", text))) << type;
        EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::ReplaceNotHereKey)) << type;
    }
    // A host of this type accepts a replacement, as the last command of the test shows.
    LobbyFixture lobby(1, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    std::string text = lobby.OnHost([&](Server& server) {
        // The changes go into a copy. The host's session keeps its old values, so team 2 and seed
        // 77 can appear there only by way of the text.
        SessionInfo copy = server.LobbyInfo();
        copy.ClientWithIndex(bo)->SlotValueB = 2;
        copy.GlobalSettings.RandomSeed = 77;
        return copy.Serialize();
    });
    EXPECT_TRUE(lobby.Run(bo, "sync_lobby " + text));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::ReplaceAdminOnlyKey));
    const std::string before = lobby.OnHost([](Server& server) { return server.LobbyInfo().Serialize(); });
    // An index that is no number makes the whole text unusable. Comparing the serialized session
    // before and after shows that no part of it was applied.
    EXPECT_TRUE(lobby.Run(ann, "sync_lobby Client@1:\n\tIndex: many\n"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::ReplaceRefusedKey));
    EXPECT_EQ(lobby.OnHost([](Server& server) { return server.LobbyInfo().Serialize(); }), before);

    EXPECT_TRUE(lobby.Run(ann, "sync_lobby " + text));
    EXPECT_EQ(lobby.Client(bo).SlotValueB, 2);
    EXPECT_EQ(lobby.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.RandomSeed; }), 77);
    // Bo's messages were last read after the refused attempt, so this setup comes from the
    // accepted replacement.
    EXPECT_TRUE(AnyHolds(lobby.ReceivedNames(bo), EngineCommandNames::GameSetup));
}

TEST(LobbyAdminCommandsTest, OnlyTheAdminDecidesWhetherSpectatorsMayJoin) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    const auto allowed = [&] {
        return lobby.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.AllowsSpectators; });
    };
    EXPECT_TRUE(lobby.Run(bo, "allow_spectators False"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::SpectatorsAdminOnlyKey));
    EXPECT_TRUE(allowed());
    // Only a boolean word is accepted, in either case as "False" and "true" show; a 0 is as
    // malformed as a missing word. The flag is checked after each one, since a bad word must not
    // switch it.
    for (std::string_view text : {"allow_spectators maybe", "allow_spectators", "allow_spectators 0"}) {
        EXPECT_TRUE(lobby.Run(ann, std::string(text))) << text;
        EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MalformedCommandKey)) << text;
        EXPECT_TRUE(allowed()) << text;
    }
    EXPECT_TRUE(lobby.Run(ann, "allow_spectators False"));
    EXPECT_FALSE(allowed());
    EXPECT_TRUE(AnyHolds(lobby.ReceivedNames(bo), EngineCommandNames::SetupGlobalSettings));

    // With every slot taken or closed, a newcomer would only watch: the
    // session's flag refuses it, and admits it again once switched back.
    lobby.OnHost([](Server& server) {
        // Closes the occupied slots too, leaving no seat to offer. Find gives the slot to change;
        // the set of keys stays the same during the walk.
        for (const auto& [key, slot] : server.LobbyInfo().Slots) server.LobbyInfo().Slots.Find(key)->Closed = true;
    });
    ::Veltor::Testing::HostTestClient refused(lobby.Host->ListenEndPoints().front());
    // Joined by hand because the fixture's Join reports a test failure when a client is not
    // admitted, and here the refusal is what is expected.
    refused.Join("Cy");
    const auto refusal = refused.ReadPacket();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->CommandText(EngineCommandNames::ServerError), std::string(Server::NoSeatText));

    EXPECT_TRUE(lobby.Run(ann, "allow_spectators true"));
    EXPECT_TRUE(allowed());
    // Getting through Join is the point of the check. Join then writes a slot for Dee itself, so
    // her slot would say nothing about how the host admitted her.
    const int32_t dee = lobby.Join("Dee");
    EXPECT_TRUE(lobby.IsConnected(dee));
}

TEST(LobbyAdminCommandsTest, TheAdminMovesAPlayerToTheSpectators) {
    LobbyFixture lobby(Server::NetworkType, LobbyFixture::KnownMaps());
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server& server) {
        SessionClient& moved = *server.LobbyInfo().ClientWithIndex(bo);
        // Values other than zero, so that the zeros checked after the move show a reset.
        moved.SlotValueA = 2;
        moved.SlotValueB = 1;
    });
    EXPECT_TRUE(lobby.Run(bo, fmt::format("move_to_spectators {}", ann)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::MoveAdminOnlyKey));
    EXPECT_TRUE(lobby.Client(ann).Slot);
    EXPECT_TRUE(lobby.Run(ann, "move_to_spectators 99"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::NoSuchClientKey));
    // With spectators forbidden there is nowhere to move a player to, so the move is refused and
    // Bo keeps the slot.
    EXPECT_TRUE(lobby.Run(ann, "allow_spectators False"));
    EXPECT_TRUE(lobby.Run(ann, fmt::format("move_to_spectators {}", bo)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::NoSpectatorsKey));
    EXPECT_TRUE(lobby.Client(bo).Slot);

    EXPECT_TRUE(lobby.Run(ann, "allow_spectators True"));
    EXPECT_TRUE(lobby.Run(ann, fmt::format("move_to_spectators {}", bo)));
    // One copy taken after the move, so the slot and both values are checked against the same
    // state.
    const SessionClient moved = lobby.Client(bo);
    EXPECT_FALSE(moved.Slot);
    EXPECT_EQ(moved.SlotValueA, 0);
    EXPECT_EQ(moved.SlotValueB, 0);
    EXPECT_TRUE(AnyHolds(lobby.ReceivedNames(bo), EngineCommandNames::SetupClients));
}

} // namespace LobbyAdminCommandsTests
} // namespace Veltor::Common
