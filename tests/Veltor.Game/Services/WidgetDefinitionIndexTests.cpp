/*
 * Builds the flat key and value table from layout files and checks its merging, order and
 * replacement. Build reads the content, and Values hands out the current table as a shared pointer
 * that later builds do not alter.
 */
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace WidgetDefinitionIndexTests {

using Testing::TestLayoutContent;

// Keeps the table's own order, so the comparisons below check the order of keys as well as their
// values.
std::vector<std::string> Pairs(const WidgetDefinitionIndex::Table& table) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : table) pairs.push_back(key + "=" + value);
    return pairs;
}

struct WidgetDefinitionIndexTest : ::testing::Test {
    // The table is static, so it is cleared on both sides of a test.
    WidgetDefinitionIndexTest() { WidgetDefinitionIndex::Reset(); }
    ~WidgetDefinitionIndexTest() override { WidgetDefinitionIndex::Reset(); }
};

// Padding 4 is removed from Sizes by the second file, so Padding first appears in Colours, after
// Text, with 6. Extra inherits both keys unchanged and adds Empty, whose value is an empty text.
TEST_F(WidgetDefinitionIndexTest, MergesTheFilesInOrderAndTakesEveryGroupsValues) {
    TestLayoutContent content({}, nullptr,
                              {{"ui/base.yaml", "Sizes:\n    ButtonHeight: 24\n    Padding: 4\n"
                                                "Colours:\n    Text: ffffff\n    Padding: 6\n"},
                               {"ui/mod.yaml", "Sizes:\n    ButtonHeight: 30\n    -Padding:\n"
                                               "Extra:\n    Extends: Colours\n    Empty:\n"}});
    std::shared_ptr<const WidgetDefinitionIndex::Table> before = WidgetDefinitionIndex::Values();
    WidgetDefinitionIndex::Build(content);
    // The later file overrides and removes; inheritance is resolved; a key
    // two groups define takes the later group's value.
    EXPECT_EQ(Pairs(*WidgetDefinitionIndex::Values()),
              (std::vector<std::string>{"ButtonHeight=30", "Text=ffffff", "Padding=6", "Empty="}));
    // The table is replaced, not changed.
    EXPECT_TRUE(before->Empty());
}

TEST_F(WidgetDefinitionIndexTest, AFailedBuildKeepsTheTable) {
    TestLayoutContent good({}, nullptr, {{"ui/a.yaml", "Group:\n    Key: 1\n"}});
    WidgetDefinitionIndex::Build(good);
    // Extending a group that does not exist fails the build, which must happen before the old
    // table is replaced.
    TestLayoutContent bad({}, nullptr, {{"ui/a.yaml", "Group:\n    Extends: Nothing\n"}});
    EXPECT_THROW(WidgetDefinitionIndex::Build(bad), ContentError);
    EXPECT_EQ(Pairs(*WidgetDefinitionIndex::Values()), (std::vector<std::string>{"Key=1"}));
}

} // namespace WidgetDefinitionIndexTests
} // namespace Veltor
