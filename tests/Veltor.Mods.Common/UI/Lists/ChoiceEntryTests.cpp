/*
 * Builds choice entries from option, flag and indexed definitions and checks that numbers, key and
 * caption arrive unchanged in the entry. The fixture loads a single translation from memory, so
 * the caption "Fast" shows that a lookup ran, while "speed-fast" shows that the definition's own
 * text was kept.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Mods.Common/Data/ChoiceDefinitions.h"
#include "Veltor.Mods.Common/UI/Lists/ChoiceEntry.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChoiceEntryTests {

class ChoiceEntryTest : public ::testing::Test {
protected:
    // texts is declared further down but is already built here, because members are initialised
    // before the constructor body runs.
    ChoiceEntryTest() {
        const std::vector<std::string> translations = {"choices.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }
    Veltor::Testing::MemoryFileSystem texts{{"choices.ftl", "speed-fast = Fast\n"}};
};

TEST_F(ChoiceEntryTest, EachKindCopiesItsNumbersKeyAndCaptionLocalisedWhenItSaysSo) {
    struct Case {
        ChoiceEntry entry;
        const char* caption;
        int32_t value, second, third;
        int key;
    };
    // An option carries no localise flag: a present reference asks for the lookup, and nullopt
    // keeps the text as it is.
    auto option = [](std::optional<std::string> reference) {
        return ChoiceEntry::FromOptionDef({1, "speed-fast", std::move(reference), 10, 2, 3});
    };
    auto flag = [](bool localise) { return ChoiceEntry::FromFlagDef({4, "speed-fast", localise, 11, 5, 6}); };
    auto indexed = [](bool localise) { return ChoiceEntry::FromIndexedDef({7, "speed-fast", localise, 12, 8, 9}); };
    const Case cases[] = {
        {option(std::string("speeds")), "Fast", 1, 2, 3, 10},
        {option(std::nullopt), "speed-fast", 1, 2, 3, 10},
        {flag(true), "Fast", 4, 5, 6, 11},
        {flag(false), "speed-fast", 4, 5, 6, 11},
        {indexed(true), "Fast", 7, 8, 9, 12},
        {indexed(false), "speed-fast", 7, 8, 9, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.entry.Caption, c.caption);
        EXPECT_EQ(c.entry.Value, c.value);
        EXPECT_EQ(c.entry.SecondValue, c.second);
        EXPECT_EQ(c.entry.ThirdValue, c.third);
        // any_cast throws when Source holds anything but an int, so this checks the stored type
        // along with the key.
        EXPECT_EQ(std::any_cast<int>(c.entry.Source), c.key);
    }
}

} // namespace ChoiceEntryTests
} // namespace Veltor::Common
