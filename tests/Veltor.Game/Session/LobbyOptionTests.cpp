/*
 * Checks how a lobby option presents its texts and values, using a real Localization loaded from a
 * small in-memory file. The fixture loads the translations once for each test, and the options
 * receive a pointer to them. The boolean option is tested through the same interface and through
 * its shared On and Off table.
 */
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Session/LobbyOption.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace LobbyOptionTests {

class LobbyOptionTest : public ::testing::Test {
protected:
    LobbyOptionTest() {
        const std::vector<std::string> manifest = {"lobby.ftl"};
        translations.Initialize("en", manifest, files);
    }

    // Declared before translations, so both members exist by the time the constructor body loads
    // one from the other. The doubled backslash puts a backslash and an n in the file, not a line
    // feed; Description returns a real line feed in its place.
    Testing::MemoryFileSystem files{
        {"lobby.ftl", "option-fog = Fog of war\n"
                      "option-fog-description = Hides what your units cannot see.\\nAlways on in ranked games.\n"
                      "value-dense = Dense\n"}};
    Localization translations;
};

TEST_F(LobbyOptionTest, TextsAreTranslatedWhereTheRulesKnowThem) {
    LobbyOption::ValueTable values;
    values.Add("dense", "value-dense");
    // Thin is no key in the file, so it comes back unchanged, while value-dense becomes Dense.
    values.Add("thin", "Thin");
    LobbyOption option(&translations, "fog", "option-fog", std::string("option-fog-description"), true, 3, values,
                       "thin", false);
    EXPECT_EQ(option.Id(), "fog");
    EXPECT_EQ(option.Name(), "Fog of war");
    EXPECT_EQ(option.Description(), "Hides what your units cannot see.\nAlways on in ranked games.");
    EXPECT_EQ(option.ValueEntry("dense"), "Dense");
    EXPECT_EQ(option.ValueEntry("thin"), "Thin");
    // An unknown value is an error and does not fall back to the default value.
    EXPECT_THROW(option.ValueEntry("none"), KeyNotFoundError);
    EXPECT_EQ(option.DefaultValue(), "thin");
    EXPECT_TRUE(option.FlagB());
    EXPECT_FALSE(option.FlagA());
    EXPECT_EQ(option.Number(), 3);

    LobbyOption plain(&translations, "speed", "Game speed", std::nullopt, false, 0, {}, "", true);
    EXPECT_EQ(plain.Name(), "Game speed");
    EXPECT_FALSE(plain.Description());
    EXPECT_THROW(LobbyOption(nullptr, "x", "x", std::nullopt, false, 0, {}, "", false), NullReferenceError);
}

TEST_F(LobbyOptionTest, ABooleanOptionHasTheSharedOnAndOffEntries) {
    BooleanLobbyOption on(&translations, "crates", "Crates", std::nullopt, false, 0, true, false);
    EXPECT_EQ(on.DefaultValue(), BooleanLobbyOption::OnKey);
    ASSERT_EQ(on.Values().Count(), 2u);
    // The keys are the words True and False; Enabled and Disabled are only what is shown.
    EXPECT_EQ(on.ValueEntry("True"), "Enabled");
    EXPECT_EQ(on.ValueEntry("False"), "Disabled");
    BooleanLobbyOption off(&translations, "crates", "Crates", std::nullopt, false, 0, false, false);
    EXPECT_EQ(off.DefaultValue(), BooleanLobbyOption::OffKey);
    EXPECT_EQ(BooleanLobbyOption::LookupShared("False"), "Disabled");
    EXPECT_THROW(BooleanLobbyOption::LookupShared("Maybe"), KeyNotFoundError);
}

} // namespace LobbyOptionTests
} // namespace Veltor
