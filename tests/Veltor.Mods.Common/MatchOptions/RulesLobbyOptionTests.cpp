/*
 * Tests a drop-down option defined in the rules: which value a started world keeps, and which
 * record the lobby is offered. Difficulty() supplies a fresh configuration with two values, and
 * ChosenIn() runs it through a session and a world to read back the outcome. A separate test at
 * the end covers a component that does not block a cell.
 */
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOption.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/WorldServices/InertComponent.h"

#include "../Helpers/RulesWorld.h"
#include "../Match/MatchWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Veltor::Common {
namespace RulesLobbyOptionTests {

std::shared_ptr<RulesLobbyOptionConfig> Difficulty() {
    auto config = std::make_shared<RulesLobbyOptionConfig>();
    config->OptionId = "difficulty";
    config->OptionLabel = "Difficulty";
    config->DefaultValue = "normal";
    config->ValueLabels.Add("normal", "Normal");
    config->ValueLabels.Add("hard", "Hard");
    return config;
}

// An empty lobbyValue leaves the option out of the session altogether, which differs from setting
// it to an empty text. The session is declared before the world, so it outlives the world that
// points to it.
std::optional<std::string> ChosenIn(std::optional<std::string> lobbyValue, std::shared_ptr<RulesLobbyOptionConfig> c) {
    Testing::SessionManager sessions;
    if (lobbyValue) {
        LobbyOptionState state;
        state.Value = *lobbyValue;
        sessions.session.GlobalSettings.Options.Set(c->OptionId, state);
    }
    Testing::RulesWorld w;
    w.commands = &sessions;
    w.worldRuleConfigs = {c};
    w.Start();
    // The result is returned by value, because the component it comes from is destroyed with the
    // world when this function ends.
    return w.World().WorldEntity()->Get<RulesLobbyOption>().ChosenValue();
}

TEST(RulesLobbyOptionTest, TheMatchKeepsTheLobbysValueOrTheDefault) {
    EXPECT_EQ(ChosenIn(std::nullopt, Difficulty()), "normal");
    EXPECT_EQ(ChosenIn(std::string("hard"), Difficulty()), "hard");
    // With neither a lobby value nor a default, the component reports no value at all rather than
    // picking the first label. Resetting the default affects this configuration only, as
    // Difficulty() makes a new one per call.
    auto noDefault = Difficulty();
    noDefault->DefaultValue.reset();
    EXPECT_EQ(ChosenIn(std::nullopt, noDefault), std::nullopt);
}

TEST(RulesLobbyOptionTest, EachEnumerationBuildsItsOwnEqualRecord) {
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    auto config = Difficulty();
    // Difficulty() does not set these two, so they show what a configuration starts with.
    EXPECT_TRUE(config->IsVisible);
    EXPECT_FALSE(config->IsLocked);
    const MatchOptionSequence options = config->LobbyOptions(preview);
    auto first = options.ToVector();
    auto second = options.ToVector();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].get(), second[0].get());
    // Casting to a reference throws if the record has another type, so no null check is needed.
    const auto& a = dynamic_cast<const ChoiceOptionDescriptor&>(*first[0]);
    const auto& b = dynamic_cast<const ChoiceOptionDescriptor&>(*second[0]);
    EXPECT_EQ(a.Id(), "difficulty");
    EXPECT_EQ(a.DefaultValue(), "normal");
    EXPECT_EQ(a.Values().At(1).second, b.Values().At(1).second);
    EXPECT_TRUE(a.Visible());
}

TEST(InertComponentTest, IsMadeForItsEntityAndDoesNothing) {
    Testing::RulesWorld w;
    w.worldRuleConfigs = {std::make_shared<InertComponentConfig>()};
    w.Start();
    SimEntity& world = *w.World().WorldEntity();
    const InertComponent& inert = world.Get<InertComponent>();
    EXPECT_FALSE(inert.BlocksCell(world, PackedCell(1, 1, 0)));
}

} // namespace RulesLobbyOptionTests
} // namespace Veltor::Common
