/*
 * Checks the names LoadHotkeyNames makes from a palette's HotkeyPrefix and HotkeyCount, and how it
 * reports bad content. Each test parses a short indented text into a Definition, whose Load passes
 * the first entry with its location on and gathers the warnings. Names, warnings and a thrown
 * ContentError can then be read from the one object.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Palette/HotkeyNameLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace HotkeyNameLoaderTests {

// The first entry of the text, as a palette's definition.
struct Definition {
    explicit Definition(std::string_view text) : entries(ParseTextString(text, "palette.yaml", true)) {}
    std::vector<std::string> Load() {
        const TextEntry& entry = entries.at(0);
        return LoadHotkeyNames(entry.Node(), entry.Location(),
                               [this](std::string_view message) { warnings.emplace_back(message); });
    }
    std::vector<TextEntry> entries;
    // Load only appends here, so a second Load on the same Definition would add to the first one's
    // warnings.
    std::vector<std::string> warnings;
};

TEST(HotkeyNameLoaderTest, TheCountNamesThePrefixedNumbersFromOne) {
    Definition d("Palette:\n    HotkeyPrefix: ability\n    HotkeyCount: 3\n");
    EXPECT_EQ(d.Load(), (std::vector<std::string>{"ability1", "ability2", "ability3"}));
    EXPECT_TRUE(d.warnings.empty());
}

TEST(HotkeyNameLoaderTest, NoPositiveCountGivesTheSharedEmptyList) {
    // No count, a zero count and a negative one. The middle text has no prefix either, so a
    // missing prefix warns only when there are numbers to name.
    for (const char* text : {"Palette:\n    HotkeyPrefix: ability\n", "Palette:\n    HotkeyCount: 0\n",
                             "Palette:\n    HotkeyPrefix: a\n    HotkeyCount: -4\n"}) {
        Definition d(text);
        const std::vector<std::string> names = d.Load();
        EXPECT_TRUE(names.empty()) << text;
        EXPECT_TRUE(d.warnings.empty()) << text;
    }
}

TEST(HotkeyNameLoaderTest, ACountWithoutPrefixWarnsWithThePlaceAndGivesBareNumbers) {
    Definition d("\n\nPalette:\n    HotkeyCount: 2\n");
    EXPECT_EQ(d.Load(), (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_NE(d.warnings[0].find("palette.yaml:3"), std::string::npos) << d.warnings[0];
    // An empty callback drops the warning.
    const TextEntry& entry = d.entries.at(0);
    EXPECT_EQ(LoadHotkeyNames(entry.Node(), entry.Location(), {}).size(), 2u);
}

TEST(HotkeyNameLoaderTest, CountsAboveTheLimitOrNoIntegerAreContentErrors) {
    Definition atLimit("Palette:\n    HotkeyPrefix: a\n    HotkeyCount: " + std::to_string(MaxHotkeyNames) + "\n");
    EXPECT_EQ(atLimit.Load().size(), static_cast<std::size_t>(MaxHotkeyNames));
    for (std::string count : {std::to_string(MaxHotkeyNames + 1), std::string("2147483647"), std::string("many"),
                              std::string("99999999999")}) {
        Definition d("Palette:\n    HotkeyPrefix: a\n    HotkeyCount: " + count + "\n");
        try {
            d.Load();
            // Records the failure without leaving the test, so the remaining counts are still
            // tried.
            ADD_FAILURE() << count << " loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("palette.yaml:3"), std::string::npos) << error.what();
        }
    }
}

} // namespace HotkeyNameLoaderTests
} // namespace Veltor::Common
