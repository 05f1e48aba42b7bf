/*
 * Checks that a whole lobby setup survives being written as text and read back, and that the text
 * keeps a fixed form. Many cases start from FullSetup or from a few fields set by hand, run
 * Serialize, pass the text to Deserialize and compare the records. TextOfEntries builds the same
 * text a second way, entry by entry, so that Serialize can be held to it byte for byte. Other
 * cases read hand-written text or call the client, slot, option and address lookups directly. Each
 * test builds its own setup, so their order does not matter.
 */
#include "Veltor.Game/Session/SessionInfo.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace Veltor {
namespace SessionInfoTests {

// A client with no slot is an observer and one with no bot name is a human, so Client(2,
// std::nullopt) is a human observer and Client(3, "Multi1", "hard") a bot in a slot. Nothing here
// checks that the slot exists in a setup.
SessionClient Client(int32_t index, std::optional<std::string> slot, std::optional<std::string> bot = std::nullopt) {
    SessionClient client;
    client.Index = index;
    client.Name = "Player " + std::to_string(index);
    client.Slot = std::move(slot);
    client.Bot = std::move(bot);
    return client;
}

// Callers pass the same key again to Slots.Add, because the table's key and the slot's own Key are
// separate. ToTextEntry sees only the slot, so its own Key is the one that reaches the text.
SessionSlot Slot(std::string key, bool closed = false, bool allowsBots = false) {
    SessionSlot slot;
    slot.Key = std::move(key);
    slot.Closed = closed;
    slot.AllowsBots = allowsBots;
    return slot;
}

// A setup with something other than the default in every field.
SessionInfo FullSetup() {
    // Clients go in as 0, 3, 2 and slots as Multi1, Multi0, Multi2, so neither list is sorted. A
    // writer or reader that sorted them would fail the order checks of the round trip.
    SessionInfo info;
    SessionClient host = Client(0, "Multi0");
    host.ChoiceText = std::string(SessionClient::DefaultChoiceText);
    host.Address = "192.168.1.20";
    host.AnonymizedAddress = "192.168.1.*";
    host.AddressInfo = "somewhere";
    host.IdentityText = "map-1";
    host.ProfileText = "profile";
    host.PreferredValue = 4;
    host.AssignedValue = -1;
    host.SlotValueA = 1;
    host.State = ClientState::Ready;
    host.StatusA = 5;
    host.StatusB = 100;
    host.SlotValueB = 2;
    host.SlotValueC = 3;
    host.IsAdmin = true;
    // The list takes a copy, so the fields of host have to be set before this line.
    info.Clients.push_back(host);
    SessionClient bot = Client(3, "Multi1", "hard");
    bot.BotControllerIndex = 0;
    bot.State = ClientState::Dropped;
    info.Clients.push_back(bot);
    info.Clients.push_back(Client(2, std::nullopt));
    info.Slots.Add("Multi1", Slot("Multi1", false, true));
    info.Slots.Add("Multi0", Slot("Multi0"));
    SessionSlot closed = Slot("Multi2", true);
    closed.Required = true;
    info.Slots.Add("Multi2", closed);
    info.IntegerSet = {7, -2, 40};
    SessionGlobalSettings& settings = info.GlobalSettings;
    settings.MapId = "map-1";
    settings.KeyId = "mod";
    settings.KeyName = "base";
    settings.RandomSeed = -12345;
    settings.NetworkFrameInterval = 5;
    settings.SyncReportEnabled = true;
    settings.SingleHumanGame = true;
    settings.StateFlags = 0x102;
    settings.AllowsSinglePlayer = true;
    LobbyOptionState on;
    on.Value = std::string(LobbyOptionState::TrueWord);
    LobbyOptionState speed;
    speed.Value = "fast";
    settings.Options.Add("fog", on);
    settings.Options.Add("speed", speed);
    return info;
}

// Lists the keys of the outermost entries only, in text order; a client's Index, for example,
// stays inside its entry. Entries without a key are passed over. Each key is copied into a string
// of its own, because the parsed entries are gone once the loop ends.
std::vector<std::string> TopLevelKeys(const std::string& text) {
    std::vector<std::string> keys;
    for (const TextEntry& entry : ParseTextString(text, "test", true))
        if (entry.Key()) keys.emplace_back(entry.Key().View());
    return keys;
}

// Compares field by field, so a failure names the field that was lost, and the later fields are
// still checked. A field added to SessionClient needs a line here too, otherwise the round trip
// could lose it unnoticed.
void ExpectSameClient(const SessionClient& a, const SessionClient& b) {
    EXPECT_EQ(a.Index, b.Index);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.ChoiceText, b.ChoiceText);
    EXPECT_EQ(a.Address, b.Address);
    EXPECT_EQ(a.AnonymizedAddress, b.AnonymizedAddress);
    EXPECT_EQ(a.AddressInfo, b.AddressInfo);
    EXPECT_EQ(a.IdentityText, b.IdentityText);
    EXPECT_EQ(a.Slot, b.Slot);
    EXPECT_EQ(a.Bot, b.Bot);
    EXPECT_EQ(a.ProfileText, b.ProfileText);
    EXPECT_EQ(a.PreferredValue, b.PreferredValue);
    EXPECT_EQ(a.AssignedValue, b.AssignedValue);
    EXPECT_EQ(a.SlotValueA, b.SlotValueA);
    EXPECT_EQ(a.State, b.State);
    EXPECT_EQ(a.StatusA, b.StatusA);
    EXPECT_EQ(a.StatusB, b.StatusB);
    EXPECT_EQ(a.SlotValueB, b.SlotValueB);
    EXPECT_EQ(a.SlotValueC, b.SlotValueC);
    EXPECT_EQ(a.BotControllerIndex, b.BotControllerIndex);
    EXPECT_EQ(a.IsAdmin, b.IsAdmin);
}

TEST(SessionInfo, RoundTripsThroughText) {
    SessionInfo info = FullSetup();
    std::string text = info.Serialize();
    // The order is part of the form: the integer set, then clients in list order, slots in table
    // order, and the settings last. The number after Client@ is the client's Index and not its
    // position, so the second client is Client@3.
    EXPECT_EQ(TopLevelKeys(text),
              (std::vector<std::string>{"IntegerSet", "Client@0", "Client@3", "Client@2", "Slot@Multi1", "Slot@Multi0",
                                        "Slot@Multi2", "GlobalSettings"}));

    SessionInfo read = SessionInfo::Deserialize(text, "setup");
    // Asserted and not just expected, because the loop below indexes the list up to 2 and would
    // run past the end of a shorter one.
    ASSERT_EQ(read.Clients.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) ExpectSameClient(read.Clients[i], info.Clients[i]);
    ASSERT_EQ(read.Slots.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // At goes by position, so a slot that came back intact but in another place fails as well.
        const auto& [key, slot] = read.Slots.At(i);
        const auto& [expectedKey, expected] = info.Slots.At(i);
        EXPECT_EQ(key, expectedKey);
        EXPECT_EQ(slot.Key, expected.Key);
        EXPECT_EQ(slot.Closed, expected.Closed);
        EXPECT_EQ(slot.AllowsBots, expected.AllowsBots);
        EXPECT_EQ(slot.Required, expected.Required);
    }
    EXPECT_EQ(read.IntegerSet, info.IntegerSet);
    const SessionGlobalSettings& settings = read.GlobalSettings;
    EXPECT_EQ(settings.MapId, "map-1");
    EXPECT_EQ(settings.KeyId, "mod");
    EXPECT_EQ(settings.KeyName, "base");
    EXPECT_EQ(settings.RandomSeed, -12345);
    EXPECT_EQ(settings.NetworkFrameInterval, 5);
    EXPECT_TRUE(settings.SyncReportEnabled);
    EXPECT_TRUE(settings.SingleHumanGame);
    EXPECT_EQ(settings.StateFlags, 0x102);
    EXPECT_TRUE(settings.AllowsSinglePlayer);
    ASSERT_EQ(settings.Options.Count(), 2u);
    EXPECT_EQ(settings.Options.At(0).first, "fog");
    EXPECT_EQ(settings.Options.At(1).first, "speed");
    EXPECT_EQ(settings.OptionValue("speed", std::nullopt), "fast");
    // Written again, the text is the same.
    EXPECT_EQ(read.Serialize(), text);

    // An empty setup round-trips to the defaults.
    SessionInfo empty = SessionInfo::Deserialize(SessionInfo().Serialize(), "empty");
    EXPECT_TRUE(empty.Clients.empty());
    EXPECT_TRUE(empty.Slots.Empty());
    EXPECT_TRUE(empty.IntegerSet.empty());
    EXPECT_EQ(empty.GlobalSettings.NetworkFrameInterval, 3);
    EXPECT_TRUE(empty.GlobalSettings.Options.Empty());
}

// The setup's entries as peers of earlier versions built them, written by
// the text writer.
std::string TextOfEntries(const SessionInfo& info) {
    std::vector<TextEntry> entries;
    // Serialize has to keep this sequence. A new kind of entry must be added in both at the same
    // place, or the byte comparison fails. The set becomes a single value, while each client, each
    // slot and the settings build an entry of their own.
    entries.emplace_back(SharedText(SessionInfo::IntegerSetWord),
                         SharedText(TypedObjectSaver::FormatValueAsText(info.IntegerSet)), SharedText());
    for (const SessionClient& client : info.Clients) entries.push_back(client.ToTextEntry());
    for (const auto& [key, slot] : info.Slots) entries.push_back(slot.ToTextEntry());
    entries.push_back(info.GlobalSettings.Serialize());
    return WriteTextNodesToString(entries);
}

TEST(SessionInfo, TextIsTheTextOfItsEntries) {
    // Peers read the text, so writing it line by line changes no byte of it.
    SessionInfo escapes = FullSetup();
    // Spaces and tabs at the ends of a value, and a # inside it, are what a line-based text could
    // lose or misread unless they are written specially. The three values here spread them over a
    // name, a profile and a server name.
    escapes.Clients[0].Name = " #1\t";
    escapes.Clients[1].ProfileText = "a # b\t";
    escapes.GlobalSettings.ServerName = "\tname ";
    // Find gives a pointer into the table of this copy; it is not null because FullSetup added
    // speed.
    escapes.GlobalSettings.Options.Find("speed")->PreferredValue = "";
    SessionInfo halfKey;
    // Only KeyName is set here, the mirror of the content key test below, which sets only KeyId.
    halfKey.GlobalSettings.KeyName = "base";
    halfKey.Slots.Add("Multi0", Slot("Multi0"));
    SessionInfo emptyOption;
    emptyOption.GlobalSettings.Options.Add("", LobbyOptionState());
    const std::pair<const char*, SessionInfo> cases[] = {{"full", FullSetup()},
                                                         {"empty", SessionInfo()},
                                                         {"escapes", escapes},
                                                         {"half a key", halfKey},
                                                         {"an empty option id", emptyOption}};
    for (const auto& [what, info] : cases) EXPECT_EQ(info.Serialize(), TextOfEntries(info)) << what;

    // What the text cannot carry is refused alike.
    const std::pair<const char*, SessionInfo> refused[] = {{"a line feed in a name",
                                                            [] {
                                                                SessionInfo info = FullSetup();
                                                                // A value sits on one line of the text, so a line
                                                                // feed in it would split the client's entry; it has
                                                                // to be refused.
                                                                info.Clients[1].Name = "two\nlines";
                                                                return info;
                                                            }()},
                                                           {"a colon in a slot key",
                                                            [] {
                                                                SessionInfo info;
                                                                // A colon divides key from value, and the slot's key
                                                                // becomes part of the entry's key, as in Slot@a:b. A
                                                                // reader could cut that at the wrong place.
                                                                info.Slots.Add("a:b", Slot("a:b"));
                                                                return info;
                                                            }()},
                                                           {"a value ending in a backslash after a space", [] {
                                                                SessionInfo info;
                                                                // The source doubles the backslash; the value itself
                                                                // is id, a space and one backslash.
                                                                info.GlobalSettings.GameId = "id \\";
                                                                return info;
                                                            }()}};
    for (const auto& [what, info] : refused) {
        // The entry writer runs first and its message is kept; Serialize must then refuse with the
        // same exception type and the same words. Each try block ends in ADD_FAILURE, so accepting
        // the value is reported with its label. An exception of another type is not caught here
        // and ends the test as failed.
        std::string expected;
        try {
            TextOfEntries(info);
            ADD_FAILURE() << what << ": the writer took it";
        } catch (const ArgumentError& error) {
            expected = error.what();
        }
        try {
            (void)info.Serialize();
            ADD_FAILURE() << what << ": written";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.what(), expected) << what;
        }
    }
}

TEST(SessionInfo, WritesTheContentKeyOnlyWhenOneHalfIsSet) {
    auto settingsKeys = [](const SessionGlobalSettings& settings) {
        std::vector<std::string> keys;
        const TextEntry written = settings.Serialize(); // the children live as long as it does
        for (const TextEntry& child : written.Node().Children()) keys.emplace_back(child.Key().View());
        return keys;
    };
    SessionGlobalSettings settings;
    // With neither half set, neither line is written.
    std::vector<std::string> keys = settingsKeys(settings);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "KeyId"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "KeyName"), 0);
    EXPECT_EQ(keys.back(), SessionGlobalSettings::OptionsWord);

    // One half is enough for both lines to be written, KeyName included although it was not given.
    // The options entry stays last in both states, even with no options in it, so new settings
    // have to be written before it.
    settings.KeyId = "mod";
    keys = settingsKeys(settings);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "KeyId"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "KeyName"), 1);
    EXPECT_EQ(keys.back(), SessionGlobalSettings::OptionsWord);
}

TEST(SessionInfo, ReadsLeniently) {
    // Unknown words are skipped, the client key's index is not read, two
    // clients may share an index, and settings without options have none.
    std::string text = "Client@9\n\tIndex: 4\n\tName: first\n"
                       "Unknown@x: 1\n"
                       "Client@4\n\tIndex: 4\n\tName: second\n"
                       "Slot@whatever\n\tKey: Multi0\n"
                       "GlobalSettings\n\tMapId: m\n";
    SessionInfo info = SessionInfo::Deserialize(text, "lenient");
    ASSERT_EQ(info.Clients.size(), 2u);
    // Both clients hold Index 4, and the lookup returns the first in list order. Nothing is found
    // under 9, the number in the first client's key.
    EXPECT_EQ(info.ClientWithIndex(4)->Name, "first");
    EXPECT_EQ(info.ClientWithIndex(9), nullptr);
    // The slot is filed under its Key field, Multi0, and not under the word after Slot@.
    ASSERT_NE(info.Slots.Find("Multi0"), nullptr);
    EXPECT_EQ(info.GlobalSettings.MapId, "m");
    EXPECT_TRUE(info.GlobalSettings.Options.Empty());
}

TEST(SessionInfo, OptionStatesKeepPreferredValuesAndLocksAndOlderTextsLoad) {
    SessionInfo info;
    LobbyOptionState state;
    state.Value = "slow";
    state.PreferredValue = "fast";
    state.Locked = true;
    info.GlobalSettings.Options.Add("speed", state);
    // The three flags are set to the opposite of what a text without them gives, so a flag that
    // was not written or not read would show up as its default.
    info.GlobalSettings.ResetFlag = true;
    info.GlobalSettings.AllowsAdminActions = true;
    info.GlobalSettings.AllowsSpectators = false;
    SessionInfo read = SessionInfo::Deserialize(info.Serialize(), "setup");
    const LobbyOptionState* speed = read.GlobalSettings.Options.Find("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Value, "slow");
    EXPECT_EQ(speed->PreferredValue, "fast");
    EXPECT_TRUE(speed->Locked);
    EXPECT_TRUE(read.GlobalSettings.ResetFlag);
    EXPECT_TRUE(read.GlobalSettings.AllowsAdminActions);
    EXPECT_FALSE(read.GlobalSettings.AllowsSpectators);

    // A setup written before these fields existed.
    SessionInfo older =
        SessionInfo::Deserialize("GlobalSettings\n\tMapId: m\n\tOptions\n\t\tspeed\n\t\t\tValue: fast\n", "older");
    // Fields absent from the text take their defaults, here no preferred value and no lock.
    // Changing a default therefore changes how such texts are read.
    const LobbyOptionState* old = older.GlobalSettings.Options.Find("speed");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Value, "fast");
    EXPECT_FALSE(old->PreferredValue);
    EXPECT_FALSE(old->Locked);
    EXPECT_FALSE(older.GlobalSettings.ResetFlag);
    EXPECT_FALSE(older.GlobalSettings.AllowsAdminActions);
    EXPECT_TRUE(older.GlobalSettings.AllowsSpectators) << "spectators are allowed unless the host says otherwise";
}

TEST(SessionInfo, RefusesBadSetups) {
    // An interval of 0 would divide by zero on every step of the receiver.
    for (const char* interval : {"0", "-3"}) {
        std::string text = std::string("GlobalSettings\n\tNetworkFrameInterval: ") + interval + "\n";
        EXPECT_THROW(SessionInfo::Deserialize(text, "setup"), FormatError) << interval;
    }
    // The limit lies between 0 and 1: an interval of 1 is the smallest one accepted.
    EXPECT_EQ(SessionInfo::Deserialize("GlobalSettings\n\tNetworkFrameInterval: 1\n", "setup")
                  .GlobalSettings.NetworkFrameInterval,
              1);

    struct Case {
        const char* text;
        const char* what;
    };
    // Repeated options and slot keys are errors, unlike a repeated client index, which is
    // accepted. The two slots clash although their entries are Slot@a and Slot@b, because both
    // carry the Key a.
    const Case cases[] = {
        {"GlobalSettings\n\tOptions\n\tOptions\n", "a repeated options entry"},
        {"GlobalSettings\n\tOptions\n\t\tfog\n\t\tfog\n", "a repeated option"},
        {"Slot@a\n\tKey: a\nSlot@b\n\tKey: a\n", "a repeated slot key"},
        {"Client@0\n\tIndex: many\n", "a bad field value"},
        {"IntegerSet: 1, x\n", "a bad set"},
    };
    for (const Case& c : cases) {
        // Whatever kind of Error is thrown counts as a refusal; the cases do not pin the exact
        // type. A text that is read without complaint is reported with its label, and the loop
        // goes on with the next case.
        try {
            SessionInfo::Deserialize(c.text, "setup");
            ADD_FAILURE() << c.what << " was read";
        } catch (const Error&) {
        }
    }
}

TEST(SessionInfo, LooksUpClientsAndSlots) {
    SessionInfo info;
    // Slot a is closed, b is held by bot 5 and c by human 1, which leaves d as the first open
    // slot. Clients 2 and 6 hold no slot.
    info.Slots.Add("a", Slot("a", true, true));
    info.Slots.Add("b", Slot("b"));
    info.Slots.Add("c", Slot("c", false, true));
    info.Slots.Add("d", Slot("d", false, true));
    info.Clients.push_back(Client(1, "c"));
    info.Clients.push_back(Client(2, std::nullopt));
    info.Clients.push_back(Client(5, "b", "easy"));
    info.Clients.push_back(Client(6, std::nullopt));

    EXPECT_EQ(info.FindClient("b")->Index, 5);
    // Asking for no slot finds the first client without one, 2 and not 6.
    EXPECT_EQ(info.FindClient(std::nullopt)->Index, 2);
    EXPECT_EQ(info.FindClient("B"), nullptr);
    EXPECT_EQ(info.MatchOpenSlot()->Key, "d");
    EXPECT_EQ(info.MatchOpenBotSlot()->Key, "d");
    // Taking d leaves no open slot, and the lookup returns null. Slot e then opens up for players,
    // but it does not allow bots, so the bot lookup still finds nothing.
    info.Clients.push_back(Client(7, "d"));
    EXPECT_EQ(info.MatchOpenSlot(), nullptr);
    info.Slots.Add("e", Slot("e"));
    EXPECT_EQ(info.MatchOpenSlot()->Key, "e");
    EXPECT_EQ(info.MatchOpenBotSlot(), nullptr);

    std::vector<int32_t> nonBots, players;
    for (const SessionClient* c : info.NonBotClients()) nonBots.push_back(c->Index);
    for (const SessionClient* c : info.NonBotPlayers()) players.push_back(c->Index);
    // Bot 5 is left out of both lists, and the players also leave out 2 and 6, which have no slot.
    // Both lists keep the order of the clients.
    EXPECT_EQ(nonBots, (std::vector<int32_t>{1, 2, 6, 7}));
    EXPECT_EQ(players, (std::vector<int32_t>{1, 7}));
}

TEST(SessionInfo, ClientPredicates) {
    // A fresh client is not ready, and it counts as an observer because it has no slot.
    SessionClient client;
    EXPECT_TRUE(client.IsNotReady());
    EXPECT_TRUE(client.IsObserver());
    EXPECT_FALSE(client.IsBot());
    client.IdentityText = "map";
    // A match needs StatusA 5 and StatusB 100 as well as the same text, compared with case. The
    // last check shows that 99 is not enough.
    client.StatusA = 5;
    client.StatusB = 100;
    EXPECT_TRUE(client.MatchesIdentity("map"));
    EXPECT_FALSE(client.MatchesIdentity("Map"));
    EXPECT_FALSE(client.MatchesIdentity(std::nullopt));
    client.IdentityText = "";
    EXPECT_FALSE(client.MatchesIdentity(""));
    client.IdentityText = "map";
    client.StatusB = 99;
    EXPECT_FALSE(client.MatchesIdentity("map"));
}

TEST(SessionInfo, NewRecords) {
    // The last argument, 6, fills both PreferredValue and AssignedValue. A local player starts out
    // Ready, while a joining one starts NotReady.
    SessionClient local = SessionClient::ForLocalPlayer(4, "Ann", 6);
    EXPECT_EQ(local.Index, 4);
    EXPECT_EQ(local.Name, "Ann");
    EXPECT_EQ(local.ChoiceText, SessionClient::DefaultChoiceText);
    EXPECT_EQ(local.PreferredValue, 6);
    EXPECT_EQ(local.AssignedValue, 6);
    EXPECT_EQ(local.State, ClientState::Ready);
    SessionClient joining = SessionClient::ForJoiningPlayer("Bob", 2);
    // No index is passed for a joining player, so it starts at 0. StatusB starts at -1, which
    // keeps it apart from a progress of 0.
    EXPECT_EQ(joining.Index, 0);
    EXPECT_EQ(joining.AssignedValue, 2);
    EXPECT_EQ(joining.State, ClientState::NotReady);
    EXPECT_EQ(joining.StatusB, -1);
    EXPECT_EQ(joining.SlotValueA + joining.SlotValueB + joining.SlotValueC, 0);
}

TEST(SessionInfo, OptionLookups) {
    SessionGlobalSettings settings;
    EXPECT_EQ(settings.NetworkFrameInterval, 3);
    LobbyOptionState on, other;
    on.Value = "True";
    other.Value = "yes";
    settings.Options.Add("on", on);
    settings.Options.Add("other", other);
    // This option exists but holds no value, a third case beside an option with a value and one
    // that is missing.
    settings.Options.Add("none", LobbyOptionState());
    // Only a missing option falls back to the default. An existing one is on just when its value
    // is True, so yes and an unset value both give false even where the default is true.
    EXPECT_TRUE(settings.OptionEnabledOrDefault("on", false));
    EXPECT_FALSE(settings.OptionEnabledOrDefault("other", true));
    EXPECT_FALSE(settings.OptionEnabledOrDefault("none", true));
    EXPECT_TRUE(settings.OptionEnabledOrDefault("missing", true));
    EXPECT_EQ(settings.OptionValue("other", "x"), "yes");
    // The same rule holds for values: an option without one gives nullopt, and x is returned only
    // for the missing option.
    EXPECT_EQ(settings.OptionValue("none", "x"), std::nullopt);
    EXPECT_EQ(settings.OptionValue("missing", "x"), "x");
}

TEST(SessionInfo, AnonymizesOnlyIpv4Addresses) {
    EXPECT_EQ(SessionInfo::AnonymizeAddress("192.168.1.20"), "192.168.1.*");
    EXPECT_EQ(SessionInfo::AnonymizeAddress("::1"), std::nullopt);
    EXPECT_EQ(SessionInfo::AnonymizeAddress("::ffff:10.0.0.1"), std::nullopt);
    EXPECT_EQ(SessionInfo::AnonymizeAddress("not an address"), std::nullopt);

    // The overload for socket addresses goes by the family, so that field must be set before the
    // cast. The braces zero the rest; the port stays 0 and does not appear in the result.
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    inet_pton(AF_INET, "10.1.2.3", &v4.sin_addr);
    EXPECT_EQ(SessionInfo::AnonymizeAddress(reinterpret_cast<const sockaddr&>(v4)), "10.1.2.*");
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "::1", &v6.sin6_addr);
    EXPECT_EQ(SessionInfo::AnonymizeAddress(reinterpret_cast<const sockaddr&>(v6)), std::nullopt);
}

} // namespace SessionInfoTests
} // namespace Veltor
