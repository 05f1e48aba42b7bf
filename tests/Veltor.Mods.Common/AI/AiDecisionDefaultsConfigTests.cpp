/*
 * Loads AiDecisionDefaultsConfig from rules text and checks which values come from the text and
 * which stay at their defaults. A small helper feeds the text through the parser and the typed
 * field loader, and its errors pass straight to the caller.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiDecisionDefaultsConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Veltor::Common {
namespace AiDecisionDefaultsConfigTests {

// Fields are loaded over a default-constructed config, so a key missing from the text leaves its
// default in place.
AiDecisionDefaultsConfig Load(const char* text) {
    AiDecisionDefaultsConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, TextNode(SharedText(), ParseTextString(text, "ai.yaml", true)));
    return config;
}

TEST(AiDecisionDefaultsConfig, KeepsItsDefaultsWhereTheRulesAreSilent) {
    const AiDecisionDefaultsConfig defaults = Load("");
    EXPECT_TRUE(defaults.TargetTypes.IsEmpty());
    EXPECT_TRUE(defaults.IgnoredTypes.empty());
    EXPECT_EQ(defaults.OrderName, "Attack");
    EXPECT_TRUE(defaults.ExcludedTargetTypes.IsEmpty());
    EXPECT_EQ(defaults.MinimumScore, -1);
    EXPECT_EQ(defaults.CheckInterval, 60);
    EXPECT_EQ(defaults.MaximumRange, 9999);

    const AiDecisionDefaultsConfig set = Load("IgnoredTypes: wall, mine\nOrderName: Strike\nCheckInterval: 15\n");
    EXPECT_EQ(set.IgnoredTypes, (std::set<std::string>{"mine", "wall"}));
    EXPECT_EQ(set.OrderName, "Strike");
    EXPECT_EQ(set.CheckInterval, 15);
    // Not named in the text above, so it keeps 9999 although other fields were set.
    EXPECT_EQ(set.MaximumRange, 9999);

    // A value that is not a number raises an error instead of falling back to the default.
    EXPECT_THROW(Load("MaximumRange: far\n"), Error);
}

} // namespace AiDecisionDefaultsConfigTests
} // namespace Veltor::Common
