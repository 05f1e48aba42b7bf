/*
 * Checks how rule entries from the content, a map's files and its inline rules are merged into one
 * list, and how a single rule file is loaded. The inputs come from short parsed texts and a
 * package held in memory, and a counting conversion shows how many entries pass through it. A
 * missing file has to surface as an exception.
 */
#include "Veltor.Game/Map/MapRuleMerge.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MapRuleMergeTests {

std::vector<std::string> Keys(const std::vector<TextEntry>& entries) {
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.emplace_back(entry.Key().View());
    return keys;
}

TEST(MapRuleMergeTest, MergesContentRulesFilesAndInlineRulesInOrderAndFindsTheNamedDefinitions) {
    std::vector<std::vector<TextEntry>> content = {
        ParseTextString("world:\n\tSize: 1\nTank:\n\tHP: 5\n", "rules", true)};
    auto map = Testing::Package("map", {{"extra.yaml", "Tank:\n\tHP: 7\nplayer:\n"}});
    std::vector<TextEntry> inlineRules = ParseTextString("Rules:\n\tJeep:\n\t\tHP: 2\n", "map.yaml", true);
    StringPool pool;
    int converted = 0;
    RuleEntryConversion convert = [&](const TextEntry& entry) {
        // Counts entries before duplicates are folded: two from the content, two from the file and
        // one inline give 5, although only four keys remain.
        ++converted;
        return entry;
    };
    std::vector<std::string> files = {"extra.yaml"};
    MergedMapRules merged = MergeMapRules(content, *map, files, &inlineRules[0].Node(), pool, convert);
    EXPECT_EQ(Keys(merged.Entries), (std::vector<std::string>{"world", "Tank", "player", "Jeep"}));
    EXPECT_EQ(merged.Entries[1].Node().EntryWithKey("HP")->Node().Value().View(), "7");
    EXPECT_EQ(merged.FirstDefinition, 0);
    // The indexes point into the merged list: world stands at 0 and player, which the file adds
    // behind Tank, at 2. A definition that is not found gives -1, as the plain merge shows.
    EXPECT_EQ(merged.SecondDefinition, 2);
    EXPECT_EQ(converted, 5);

    // A map without files and inline rules leaves the content's rules as they are.
    MergedMapRules plain = MergeMapRules(content, *map, {}, nullptr, pool, convert);
    EXPECT_EQ(Keys(plain.Entries), (std::vector<std::string>{"world", "Tank"}));
    EXPECT_EQ(plain.SecondDefinition, -1);
}

TEST(MapRuleMergeTest, AMissingRuleFileIsAnError) {
    auto map = Testing::Package("map", {});
    StringPool pool;
    EXPECT_THROW(LoadMapRuleFile(*map, "absent.yaml", pool, {}), FileNotFoundError);
}

} // namespace MapRuleMergeTests
} // namespace Veltor
