/*
 * Sends setting commands as text to a lobby and checks the return value, the client's state, the
 * messages and the log. Ann joins first and is the admin; Bo, where present, is an ordinary
 * client. The return value alone does not tell whether a setting changed: many refusals return
 * true and show up as a message, a log line or nothing at all, so the tests read the state back
 * after the command. States that commands cannot easily reach, such as locked slots or a ready
 * client, are set directly on the host.
 */
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Network/Messages/ServerMessageText.h"

#include "TestSupport/CapturedLog.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LobbySettingCommandsTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

TEST(LobbySettingCommandsTest, RenamesToTheSanitisedNameOnlyWhenItChanges) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    EXPECT_TRUE(lobby.Run(ann, "name Ann"));
    // An unchanged name is accepted, but the other clients hear nothing of it.
    EXPECT_TRUE(lobby.Received(bo).empty());
    ::Veltor::Testing::CapturedLog log;
    EXPECT_TRUE(lobby.Run(ann, "name Annabel"));
    EXPECT_EQ(lobby.Client(ann).Name, "Annabel");
    // Exactly one message is expected, and the count is checked before the list is indexed.
    const std::vector<std::string> messages = lobby.Messages(bo);
    ASSERT_EQ(messages.size(), 1u);
    // The content's message reads these two arguments by name: the old name
    // as the player, the new one under the command's own word.
    const MessageArgument arguments[] = {"player", "Ann", "name", "Annabel"};
    // The expected text is built with the same builder, so the check covers the key, the argument
    // names and their order, not the wire format.
    EXPECT_EQ(messages[0], ServerMessageText::BuildCommandText(LobbyRequestHandlers::RenamedKey, arguments));
    EXPECT_TRUE(AnyHolds(log.Lines(), "'Annabel'"));
}

TEST(LobbySettingCommandsTest, FactionsMustBeSelectableWithTheExactKey) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const std::optional<std::string> before = lobby.Client(ann).ChoiceText;
    // A key in the wrong case is refused just like one that is not selectable or not known. The
    // command still returns true, and the client is told through a message.
    for (std::string_view faction : {"North", "hidden", "elsewhere", ""}) {
        EXPECT_TRUE(lobby.Run(ann, fmt::format("faction {} {}", ann, faction))) << faction;
        EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::UnknownFactionKey)) << faction;
    }
    // Compared with the value read at the start, because this test does not fix which faction a
    // new client gets.
    EXPECT_EQ(lobby.Client(ann).ChoiceText, before);
    EXPECT_TRUE(lobby.Run(ann, fmt::format("faction {} north", ann)));
    EXPECT_EQ(lobby.Client(ann).ChoiceText, "north");
}

TEST(LobbySettingCommandsTest, OnlyTheAdminChangesOthersAndLocksKeepSettings) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    // Bo may not change Ann, silently; the admin may change Bo.
    EXPECT_TRUE(lobby.Run(bo, fmt::format("team {} 2", ann)));
    EXPECT_TRUE(lobby.Messages(bo).empty());
    // The refused command returns true and sends no message, so the unchanged team is the evidence
    // that it was refused.
    EXPECT_EQ(lobby.Client(ann).SlotValueB, 0);
    EXPECT_TRUE(lobby.Run(ann, fmt::format("team {} -3", bo)));
    // Negative team numbers are valid.
    EXPECT_EQ(lobby.Client(bo).SlotValueB, -3);

    lobby.OnHost([](Server& server) {
        // Bo joined second and holds this slot, so the locks apply to his own settings.
        SessionSlot& slot = *server.LobbyInfo().Slots.Find("Multi1");
        slot.LockTeam = slot.LockHandicap = slot.LockFaction = slot.LockSpawn = slot.LockColour = true;
    });
    const SessionClient before = lobby.Client(bo);
    for (std::string_view command : {"team", "handicap", "faction", "spawn", "colour"}) {
        // A handicap of 2 is no step of five and would return false in an open slot. Here it
        // returns true, so the lock is looked at before the value.
        const std::string_view value = command == "faction" ? "south" : command == "colour" ? "2060C0" : "2";
        EXPECT_TRUE(lobby.Run(bo, fmt::format("{} {} {}", command, bo, value))) << command;
    }
    const SessionClient locked = lobby.Client(bo);
    // Still the team the admin set before the lock, not the 2 sent just now.
    EXPECT_EQ(locked.SlotValueB, -3);
    EXPECT_EQ(locked.SlotValueC, before.SlotValueC);
    EXPECT_EQ(locked.SlotValueA, before.SlotValueA);
    EXPECT_EQ(locked.ChoiceText, before.ChoiceText);
    EXPECT_EQ(locked.AssignedValue, before.AssignedValue);
    // An unknown client or a malformed index changes nothing.
    EXPECT_TRUE(lobby.Run(ann, "team 77 1"));
    EXPECT_TRUE(lobby.Run(ann, "team x 1"));
    // The malformed index is answered with a message, unlike a malformed team or handicap value,
    // which makes the command return false.
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::MalformedCommandKey));
}

TEST(LobbySettingCommandsTest, TeamsAndHandicapsAreNumbersAndHandicapsStepsOfFive) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    ::Veltor::Testing::CapturedLog log;
    struct Case {
        std::string Command;
        bool Result;
        int32_t Team;
        int32_t Handicap;
    };
    // The rows run in order on one client, so each expected pair includes what earlier rows set.
    // After 95 is accepted, the refused 7, 100 and -5 leave it at 95, until 0 clears it. The team
    // stays 1 from the first row on.
    const Case cases[] = {
        {"team 1 1", true, 1, 0},         {"team 1 x", false, 1, 0},       {"team 1", false, 1, 0},
        {"handicap 1 5", true, 1, 5},     {"handicap 1 95", true, 1, 95},  {"handicap 1 7", false, 1, 95},
        {"handicap 1 100", false, 1, 95}, {"handicap 1 -5", false, 1, 95}, {"handicap 1 0", true, 1, 0},
    };
    // The commands above spell out client index 1, so the test stops if Ann has another one.
    ASSERT_EQ(ann, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(lobby.Run(ann, c.Command), c.Result) << c.Command;
        const SessionClient client = lobby.Client(ann);
        EXPECT_EQ(client.SlotValueB, c.Team) << c.Command;
        EXPECT_EQ(client.SlotValueC, c.Handicap) << c.Command;
    }
    // The log line quotes the arguments of the command, client index first.
    EXPECT_TRUE(AnyHolds(log.Lines(), "A handicap command was refused: 1 100"));
    // A peer's text reaches the log escaped.
    EXPECT_FALSE(lobby.Run(ann, "team 1 1\n[forged] line\x01"));
    // The line break and the control character appear as visible escapes, so text from a client
    // cannot start a log line of its own.
    EXPECT_TRUE(AnyHolds(log.Lines(), "1 1\\n[forged] line\\x01"));
}

TEST(LobbySettingCommandsTest, ClearingSpawnPoints) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    EXPECT_TRUE(lobby.Run(ann, "clear_spawn 0"));
    // Point 0 means no spawn point, so there is nothing to clear and nothing is sent.
    EXPECT_TRUE(lobby.Received(ann).empty());

    // The admin disables a free spawn point, then enables it again.
    EXPECT_TRUE(lobby.Run(ann, "clear_spawn 3"));
    // The set holds the disabled spawn points. Nobody holds point 3, so the same command works as
    // a switch: the first call adds 3, the second removes it.
    EXPECT_TRUE(lobby.OnHost([](Server& server) { return server.LobbyInfo().IntegerSet.contains(3); }));
    // Bo receives the new setup as well, not just the admin who sent the command.
    EXPECT_TRUE(AnyHolds(lobby.ReceivedNames(bo), EngineCommandNames::GameSetup));
    EXPECT_TRUE(lobby.Run(ann, "clear_spawn 3"));
    EXPECT_FALSE(lobby.OnHost([](Server& server) { return server.LobbyInfo().IntegerSet.contains(3); }));
    // Others may not.
    EXPECT_TRUE(lobby.Run(bo, "clear_spawn 3"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::SpawnNotAllowedKey));
    // The refusal is a message, and point 3 stays enabled as the admin left it.
    EXPECT_FALSE(lobby.OnHost([](Server& server) { return server.LobbyInfo().IntegerSet.contains(3); }));

    // Clearing a ready client's spawn point makes it not ready; its own
    // holder may clear it too.
    lobby.OnHost([&](Server& server) {
        SessionClient& client = *server.LobbyInfo().ClientWithIndex(bo);
        client.SlotValueA = 2;
        client.State = ClientState::Ready;
    });
    // Point 2 is held by Bo, so the command takes it from him and drops his ready state.
    EXPECT_TRUE(lobby.Run(ann, "clear_spawn 2"));
    EXPECT_EQ(lobby.Client(bo).SlotValueA, 0);
    EXPECT_EQ(lobby.Client(bo).State, ClientState::Prepared);
    lobby.OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(bo)->SlotValueA = 4; });
    // Bo is not the admin; holding the point is what allows him to clear it.
    EXPECT_TRUE(lobby.Run(bo, "clear_spawn 4"));
    EXPECT_EQ(lobby.Client(bo).SlotValueA, 0);
}

TEST(LobbySettingCommandsTest, SettingSpawnPoints) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    ::Veltor::Testing::CapturedLog log;
    EXPECT_TRUE(lobby.Run(ann, fmt::format("spawn {} 4", ann)));
    EXPECT_EQ(lobby.Client(ann).SlotValueA, 4);
    // The highest point here is 4, so 5 is just past the range. A refused value returns true and
    // leaves the earlier point in place.
    for (std::string_view value : {"5", "-1", "x"}) {
        EXPECT_TRUE(lobby.Run(ann, fmt::format("spawn {} {}", ann, value))) << value;
        EXPECT_EQ(lobby.Client(ann).SlotValueA, 4) << value;
    }
    EXPECT_TRUE(AnyHolds(log.Lines(), "A spawn point command was refused: 5"));

    // Another client's spawn point is taken, for the admin too; setting a
    // client's own spawn point again is fine.
    EXPECT_TRUE(lobby.Run(bo, fmt::format("spawn {} 4", bo)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::SpawnTakenKey));
    EXPECT_TRUE(lobby.Run(ann, fmt::format("spawn {} 4", bo)));
    EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::SpawnTakenKey));
    // Both attempts failed, his own and the admin's, so Bo still has no spawn point.
    EXPECT_EQ(lobby.Client(bo).SlotValueA, 0);
    EXPECT_TRUE(lobby.Run(ann, fmt::format("spawn {} 4", ann)));
    // The refusal read a few lines above must not turn up again, so the empty list speaks for this
    // last command alone.
    EXPECT_TRUE(lobby.Messages(ann).empty());

    // A spawn point the map reserves for a locked slot.
    lobby.OnHost([](Server& server) { server.LobbyInfo().Slots.Find("Multi2")->LockSpawn = true; });
    EXPECT_TRUE(lobby.Run(bo, fmt::format("spawn {} 3", bo)));
    // Locking the spawn of Multi2 reserves point 3 even though nobody sits in that slot; point 2
    // below is still free to take.
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::SpawnReservedKey));
    EXPECT_TRUE(lobby.Run(bo, fmt::format("spawn {} 2", bo)));
    EXPECT_EQ(lobby.Client(bo).SlotValueA, 2);
    // Setting 0 gives the point up again, with no need for the clearing command.
    EXPECT_TRUE(lobby.Run(bo, fmt::format("spawn {} 0", bo)));
    EXPECT_EQ(lobby.Client(bo).SlotValueA, 0);
}

TEST(LobbySettingCommandsTest, AKeptColourIsPreferredAChangedOneIsNot) {
    LobbyFixture lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    EXPECT_TRUE(lobby.Run(ann, fmt::format("colour {} 2060C0", ann)));
    SessionClient client = lobby.Client(ann);
    // The command carries six hex digits without alpha; the stored value is opaque, so 2060C0
    // becomes FF2060C0.
    EXPECT_EQ(static_cast<uint32_t>(client.AssignedValue), 0xFF2060C0u);
    EXPECT_EQ(static_cast<uint32_t>(client.PreferredValue), 0xFF2060C0u);
    // Bo asks for Ann's colour: the manager changes it and tells Bo why.
    const int32_t preferred = lobby.Client(bo).PreferredValue;
    EXPECT_TRUE(lobby.Run(bo, fmt::format("colour {} 2060C0", bo)));
    client = lobby.Client(bo);
    // The replacement from the test rules, not a colour near the one he asked for.
    EXPECT_EQ(static_cast<uint32_t>(client.AssignedValue), 0xFF808080u);
    // A colour forced on him is not remembered as his wish, so his earlier preference survives.
    EXPECT_EQ(client.PreferredValue, preferred);
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyTesting::TestMapRules::TooCloseKey));
    // The colours a player definition fixes count as used.
    lobby.OnHost([&](Server&) { lobby.Rules().Definitions[3].Colour = ArgbColor(0xFF30A030); });
    // Ann holds 2060C0 and Bo 808080, so the clash can come from the player definition alone.
    EXPECT_EQ(lobby.OnHost([&](Server& server) {
        return LobbyRequestHandlers::SanitizeColour(server, ArgbColor(0xFF30A030), ann, nullptr);
    }),
              ArgbColor(0xFF808080));
    // A colour that does not parse changes nothing.
    EXPECT_TRUE(lobby.Run(ann, fmt::format("colour {} purple", ann)));
    EXPECT_EQ(static_cast<uint32_t>(lobby.Client(ann).AssignedValue), 0xFF2060C0u);
    // Without a slot a colour is not changed.
    lobby.OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(ann)->Slot.reset(); });
    EXPECT_TRUE(lobby.Run(ann, fmt::format("colour {} 40C040", ann)));
    // The colour sent is well formed and the command returns true; the missing slot is what keeps
    // the old value.
    EXPECT_EQ(static_cast<uint32_t>(lobby.Client(ann).AssignedValue), 0xFF2060C0u);
}

TEST(LobbySettingCommandsTest, FactionOrDefaultFallsBackToRandom) {
    const std::vector<std::string> allowed = {"north", "south"};
    EXPECT_EQ(LobbyRequestHandlers::FactionOrDefault("south", allowed), "south");
    // The comparison is case sensitive, so a key that differs in one letter's case counts as
    // unknown.
    EXPECT_EQ(LobbyRequestHandlers::FactionOrDefault("South", allowed), LobbyRequestHandlers::RandomFactionKey);
    // An empty list of allowed factions is valid input and also gives the random faction.
    EXPECT_EQ(LobbyRequestHandlers::FactionOrDefault("", {}), LobbyRequestHandlers::RandomFactionKey);
}

} // namespace LobbySettingCommandsTests
} // namespace Veltor::Common
