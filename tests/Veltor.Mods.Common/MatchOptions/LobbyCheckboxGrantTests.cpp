/*
 * Checks that a world component hands out its configured names when its lobby checkbox counts as
 * on, and that the configuration offers the lobby exactly one matching checkbox. The first test
 * puts an option value into a session, gives that session to a rules world and starts it, then
 * reads the component from the world entity. The second needs no world: it asks the configuration
 * for its options directly and compares the record field by field.
 */
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrant.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"

#include "../Helpers/RulesWorld.h"
#include "../Match/MatchWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Veltor::Common {
namespace LobbyCheckboxGrantTests {

TEST(LobbyCheckboxGrantTests, TheNamesAreGrantedWhileTheCheckboxIsOn) {
    struct Case {
        std::optional<std::string> lobby;
        bool defaultValue;
        bool granted;
    };
    // A lobby value beats the default in both directions: "True" with a default of off grants the
    // names, "False" with a default of on does not. Without a lobby value the default decides.
    for (const Case& c : {Case{std::nullopt, false, false}, Case{std::nullopt, true, true}, Case{"True", false, true},
                          Case{"False", true, false}}) {
        Testing::SessionManager sessions;
        auto config = std::make_shared<LobbyCheckboxGrantConfig>();
        config->OptionId = "crates";
        config->Names = {"crates-on", "bonus"};
        config->DefaultValue = c.defaultValue;
        if (c.lobby.has_value()) {
            LobbyOptionState state;
            state.Value = *c.lobby;
            sessions.session.GlobalSettings.Options.Set("crates", state);
        }
        Testing::RulesWorld w;
        w.commands = &sessions;
        w.worldRuleConfigs = {config};
        w.Start();
        const LobbyCheckboxGrant& grant = w.World().WorldEntity()->Get<LobbyCheckboxGrant>();
        const std::string label = c.lobby.value_or("none") + (c.defaultValue ? ", default on" : ", default off");
        // The addresses are compared, so a component returning an equal copy of the names would
        // fail here.
        if (c.granted)
            EXPECT_EQ(&grant.GrantedNames(), &config->Names) << label << ": the configuration's own set";
        else
            EXPECT_TRUE(grant.GrantedNames().empty()) << label;
    }
}

TEST(LobbyCheckboxGrantTests, TheLobbyGetsOneCheckboxOfTheConfiguration) {
    LobbyCheckboxGrantConfig config;
    config.OptionId = "crates";
    config.OptionLabel = "Crates";
    config.OptionDescription = "Crates appear";
    config.DefaultValue = true;
    config.IsLocked = true;
    config.IsVisible = false;
    config.DisplayOrder = 7;
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    auto records = config.LobbyOptions(preview).ToVector();
    ASSERT_EQ(records.size(), 1u);
    // The cast yields null for another record type, and the assertion below then ends the test
    // before box is used.
    const auto* box = dynamic_cast<const SwitchOptionDescriptor*>(records[0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Id(), "crates");
    EXPECT_EQ(box->Label(), "Crates");
    EXPECT_EQ(box->Description(), "Crates appear");
    EXPECT_TRUE(box->DefaultValue());
    EXPECT_TRUE(box->Locked());
    EXPECT_FALSE(box->Visible());
    EXPECT_EQ(box->DisplayOrder(), 7);
}

} // namespace LobbyCheckboxGrantTests
} // namespace Veltor::Common
