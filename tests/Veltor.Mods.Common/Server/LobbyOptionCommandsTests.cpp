/*
 * Checks the `option` and `reset_options` commands and the fitting of stored option states to a
 * map's offer. OptionLobby gives three maps different option lists and applies map A's, so the
 * tests start from known defaults. An option state holds the value in force, the preferred value
 * and a lock flag; a command changes the first two together, while a change of map can make them
 * differ. The tests read states back from the global settings and check who was told and whose
 * readiness was reset.
 */
#include "Veltor.Mods.Common/Server/LobbyOptionNotifier.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "LobbyFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace LobbyOptionCommandsTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// Map A offers speed (slow, fast, default slow) and the locked fog (on,
// off, default on); map B offers speed without fast.
class OptionLobby : public LobbyFixture {
public:
    // The option lists have to be filled before ApplyMapOptions runs, because it creates the
    // states from them; without that call the settings would hold no speed or fog for the tests to
    // find.
    explicit OptionLobby(int32_t type = Server::NetworkType) : LobbyFixture(type) {
        // MakeOption takes the id, the allowed values and the default, and a fourth argument of
        // true locks the option. Map A also allows crawl, a value that map B shares and map-c
        // lacks.
        Rules(MapA).OptionList = {MakeOption("speed", {"slow", "fast", "crawl"}, "slow"),
                                  MakeOption("fog", {"on", "off"}, "on", true)};
        Rules(MapB).OptionList = {MakeOption("speed", {"slow", "crawl"}, "slow")};
        // The rules object must be in Maps before Rules("map-c") fills in its options. This map
        // allows fast again, which map B does not.
        Maps["map-c"] = std::make_shared<LobbyTesting::TestMapRules>();
        Rules("map-c").OptionList = {MakeOption("speed", {"fast", "slow"}, "slow")};
        OnHost([&](Server& server) {
            LobbyRequestHandlers::ApplyMapOptions(server, server.LobbyInfo().GlobalSettings, &Rules(MapA));
        });
    }

    // Passes no fallback, so an option without a state comes back as empty and cannot be mistaken
    // for one at its default.
    std::optional<std::string> Value(std::string_view id) {
        return OnHost([&](Server& server) { return server.LobbyInfo().GlobalSettings.OptionValue(id, std::nullopt); });
    }
};

// Choosing the value already in force is silent and keeps Bo ready; a real change is sent out and
// resets him.
TEST(LobbyOptionCommandsTest, SettingAnOptionResetsReadinessAndTellsEveryone) {
    OptionLobby lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server& server) {
        SessionClient& client = *server.LobbyInfo().ClientWithIndex(bo);
        client.State = ClientState::Ready;
    });
    // The value in force already: nothing is sent, nobody's state changes.
    EXPECT_TRUE(lobby.Run(ann, "option speed slow"));
    EXPECT_TRUE(lobby.Received(bo).empty());
    EXPECT_EQ(lobby.Client(bo).State, ClientState::Ready);

    // Words after the value are ignored: the option becomes fast, not "fast extra".
    EXPECT_TRUE(lobby.Run(ann, "option speed fast extra"));
    EXPECT_EQ(lobby.Value("speed"), "fast");
    // The clients' status records that the tick sends now and then (each
    // joiner got a fresh status of the map) play no part here.
    std::vector<LobbyTesting::Sent> sent = lobby.Received(bo);
    std::erase_if(sent, [](const LobbyTesting::Sent& s) { return s.Name == EngineCommandNames::MapProgress; });
    // The order is part of the check: the new settings come first, then the notice, then the
    // client list with the reset states.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Name, EngineCommandNames::SetupGlobalSettings);
    EXPECT_EQ(sent[1].Name, EngineCommandNames::LocalizedMessages);
    EXPECT_NE(sent[1].Text.find(LobbyRequestHandlers::OptionChangedKey), std::string::npos);
    // The notice carries the display texts of the value and the option, here caption-fast and
    // name-speed.
    EXPECT_NE(sent[1].Text.find("caption-fast"), std::string::npos);
    EXPECT_NE(sent[1].Text.find("name-speed"), std::string::npos);
    EXPECT_EQ(sent[2].Name, EngineCommandNames::SetupClients);
    // Bo does not have the map on this network host.
    EXPECT_EQ(lobby.Client(bo).State, ClientState::NotReady);
}

// Covers a sender who is not the admin, unusable arguments and a locked option. Run still returns
// true in these cases, since the command was recognised and answered.
TEST(LobbyOptionCommandsTest, RefusalsAreAnsweredAndChangeNothing) {
    OptionLobby lobby;
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    EXPECT_TRUE(lobby.Run(bo, "option speed fast"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::OptionAdminOnlyKey));
    EXPECT_TRUE(lobby.Run(bo, "reset_options"));
    EXPECT_TRUE(AnyHolds(lobby.Messages(bo), LobbyRequestHandlers::OptionAdminOnlyKey));
    // In turn: a value in the wrong letter case, a missing value, an option the map does not
    // offer, and no arguments at all.
    for (std::string_view text : {"option speed Fast", "option speed", "option pace fast", "option"}) {
        EXPECT_TRUE(lobby.Run(ann, std::string(text))) << text;
        EXPECT_TRUE(AnyHolds(lobby.Messages(ann), LobbyRequestHandlers::InvalidOptionKey)) << text;
    }
    // Off is one of fog's listed values, so it is the lock alone that refuses it.
    EXPECT_TRUE(lobby.Run(ann, "option fog off"));
    const std::vector<std::string> locked = lobby.Messages(ann);
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_NE(locked[0].find(LobbyRequestHandlers::LockedOptionKey), std::string::npos);
    EXPECT_NE(locked[0].find("name-fog"), std::string::npos);
    EXPECT_EQ(lobby.Value("speed"), "slow");
    EXPECT_EQ(lobby.Value("fog"), "on");
}

// Two resets are compared: one with the offered options at their defaults, which sends no message,
// and one after a change, which sends a single message. Readiness is reset even by the silent one.
TEST(LobbyOptionCommandsTest, ResettingTellsOnlyTheChangedOptionsButAlwaysResetsReadiness) {
    // A host of type 0 does not check for the map, so Bo falls back to Prepared and not to
    // NotReady.
    OptionLobby lobby(0);
    const int32_t ann = lobby.Join("Ann");
    const int32_t bo = lobby.Join("Bo");
    lobby.OnHost([&](Server& server) {
        server.LobbyInfo().ClientWithIndex(bo)->State = ClientState::Ready;
        // No map offers this id. A reset has to remove such a state, whereas a change of map
        // leaves the states of options it does not offer.
        server.LobbyInfo().GlobalSettings.Options.Set("stale", LobbyOptionState());
    });
    EXPECT_TRUE(lobby.Run(ann, "reset_options"));
    EXPECT_TRUE(lobby.Messages(bo).empty());
    EXPECT_EQ(lobby.Client(bo).State, ClientState::Prepared);
    EXPECT_FALSE(
        lobby.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.Options.Contains("stale"); }));

    EXPECT_TRUE(lobby.Run(ann, "option speed crawl"));
    // Empties Bo's queue of the notice about crawl, so the single message counted below belongs to
    // the reset.
    lobby.Received(bo);
    EXPECT_TRUE(lobby.Run(ann, "reset_options"));
    const std::vector<std::string> messages = lobby.Messages(bo);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("caption-slow"), std::string::npos);
    const LobbyOptionState state =
        lobby.OnHost([](Server& server) { return *server.LobbyInfo().GlobalSettings.Options.Find("speed"); });
    EXPECT_EQ(state.Value, "slow");
    // The preference returns to the default as well; otherwise the next map that allows crawl
    // would bring it back.
    EXPECT_EQ(state.PreferredValue, "slow");
    EXPECT_FALSE(state.Locked);
}

// Follows speed across maps. Fast is chosen on map A; map B lacks it and falls back to slow but
// remembers fast, and map-c, which allows it, puts it in force again.
TEST(LobbyOptionCommandsTest, PreferredValuesComeBackOnMapsThatAllowThem) {
    OptionLobby lobby;
    const int32_t ann = lobby.Join("Ann");
    EXPECT_TRUE(lobby.Run(ann, "option speed fast"));
    // Applies the options without selecting the map and returns a copy of the speed state. The
    // calls work on the same settings, so each builds on what the one before left.
    const auto applyMap = [&](std::string_view id) {
        return lobby.OnHost([&](Server& server) {
            SessionGlobalSettings& settings = server.LobbyInfo().GlobalSettings;
            LobbyRequestHandlers::ApplyMapOptions(server, settings, &lobby.Rules(id));
            return *settings.Options.Find("speed");
        });
    };
    LobbyOptionState onB = applyMap(LobbyFixture::MapB);
    EXPECT_EQ(onB.Value, "slow");
    EXPECT_EQ(onB.PreferredValue, "fast");
    EXPECT_EQ(applyMap("map-c").Value, "fast");
    // A current value the map allows stays when the preferred one is not.
    lobby.OnHost([](Server& server) {
        // No map offers warp, so map B can use neither that preference nor a reason to replace
        // crawl, which it allows. A rule that went straight to the default would give slow.
        LobbyOptionState& state = *server.LobbyInfo().GlobalSettings.Options.Find("speed");
        state.Value = "crawl";
        state.PreferredValue = "warp";
    });
    EXPECT_EQ(applyMap(LobbyFixture::MapB).Value, "crawl");

    // A locked option keeps its default whatever was chosen; states of
    // options the map does not offer stay.
    lobby.OnHost([&](Server& server) {
        SessionGlobalSettings& settings = server.LobbyInfo().GlobalSettings;
        // Fog still has a state although the maps applied since do not offer it.
        LobbyOptionState& fog = *settings.Options.Find("fog");
        fog.Value = fog.PreferredValue = "off";
        LobbyRequestHandlers::ApplyMapOptions(server, settings, &lobby.Rules(LobbyFixture::MapA));
        EXPECT_EQ(settings.Options.Find("fog")->Value, "on");
        // The lock overrides the value in force but does not erase the choice, so the preference
        // stays off.
        EXPECT_EQ(settings.Options.Find("fog")->PreferredValue, "off");
        EXPECT_TRUE(settings.Options.Find("fog")->Locked);
        // Map B has no fog, so this call must leave the state that map A produced.
        LobbyRequestHandlers::ApplyMapOptions(server, settings, &lobby.Rules(LobbyFixture::MapB));
        EXPECT_EQ(settings.Options.Find("fog")->Value, "on");
    });
}

TEST(LobbyOptionCommandsTest, AJoinerHearsOfTheOptionsThatDifferFromTheDefaults) {
    OptionLobby lobby;
    const int32_t ann = lobby.Join("Ann");
    // The messages a client got on joining, before the lobby setup.
    const auto joinMessages = [&](std::string name) {
        std::vector<std::string> texts;
        // The join runs first, as the argument of the subscript, and the index it returns then
        // picks what that client was sent on joining.
        for (const LobbyTesting::Sent& sent : lobby.JoinedWith[lobby.Join(std::move(name))])
            if (sent.Name == EngineCommandNames::LocalizedMessages) texts.push_back(sent.Text);
        return texts;
    };
    // With speed and fog both at their defaults a joiner is told of no option.
    EXPECT_FALSE(AnyHolds(joinMessages("Bo"), LobbyRequestHandlers::OptionSettingKey));
    EXPECT_TRUE(lobby.Run(ann, "option speed crawl"));
    const std::vector<std::string> messages = joinMessages("Cy");
    ASSERT_TRUE(AnyHolds(messages, LobbyRequestHandlers::OptionSettingKey));
    EXPECT_TRUE(AnyHolds(messages, "caption-crawl"));
    // Fog is offered but sits at its default, so it is left out while speed is reported.
    EXPECT_FALSE(AnyHolds(messages, "name-fog"));
}

} // namespace LobbyOptionCommandsTests
} // namespace Veltor::Common
