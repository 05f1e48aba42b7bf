/*
 * Checks that a table of option values is turned into a table of localised labels that keeps its
 * keys and their order.
 */
#include "Veltor.Game/Session/MatchOptionValues.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MatchOptionValuesTests {

TEST(MatchOptionValuesTest, LocalisesEachLabelInTableOrderAndKeepsUntranslatedOnes) {
    Testing::MemoryFileSystem files({{"chrome.ftl", "option-enabled = On\n"}});
    const std::vector<std::string> manifestFiles = {"chrome.ftl"};
    Localization localization;
    localization.Initialize("en", manifestFiles, files);

    MatchOptionValueTable toggle = MatchOptionValues(localization, ToggleOptionValues());
    ASSERT_EQ(toggle.Count(), 2u);
    EXPECT_EQ(*toggle.Find("True"), "On");
    // The file translates only option-enabled, so the other label stays as its own key.
    EXPECT_EQ(*toggle.Find("False"), "option-disabled");
    EXPECT_EQ(toggle.begin()->first, "True");

    // Both pairs use the key a; the repeat is refused and neither x nor y wins.
    const std::pair<std::string_view, std::string_view> twice[] = {{"a", "x"}, {"a", "y"}};
    EXPECT_THROW(MatchOptionValues(localization, twice), ArgumentError);
}

} // namespace MatchOptionValuesTests
} // namespace Veltor
