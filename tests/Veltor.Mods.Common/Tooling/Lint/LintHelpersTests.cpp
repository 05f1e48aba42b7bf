// What the lint checks read names and message keys with: the names a
// configuration member holds, the use report and the defined message keys.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeySet.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageUseReport.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LintHelpersTests {

// Exercises the small helpers that lint checks share, each on minimal input. An object with one
// member per supported kind of type, plus a number, shows which names are read from a member. The
// other tests cover component naming, the grouping of message uses, and the collecting of keys
// from message files held in memory.
class NamesHolder final : public Object {
public:
    std::string One = "idle";
    std::string None;
    std::optional<std::string> Maybe = "walk";
    // The empty text in the middle must be dropped without ending the list, giving a and b.
    std::vector<std::string> List{"a", "", "b"};
    // Written out of order on purpose: the set iterates sorted, so the names come back as x, y.
    std::set<std::string> Sorted{"y", "x"};
    OrderedMap<std::string, std::string> ByKey;
    // A number cannot hold names, so reading this field must throw instead of returning an empty
    // list.
    int32_t Number = 3;
    std::string Named() const { return "prop"; }

    static const TypeInfo& StaticType() {
        using C = NamesHolder;
        static const TypeInfo& info = TypeInfo::Describe<C>("NamesHolder")
                                          .Field("One", &C::One)
                                          .Field("None", &C::None)
                                          .Field("Maybe", &C::Maybe)
                                          .Field("List", &C::List)
                                          .Field("Sorted", &C::Sorted)
                                          .Field("ByKey", &C::ByKey)
                                          .Field("Number", &C::Number)
                                          .Property("Named", &C::Named)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The result of FindField is dereferenced unchecked, so the name must be one that StaticType
// describes. The selection matters for map members, where it picks keys or values.
std::vector<std::string> Field(const NamesHolder& holder, std::string_view name, int32_t selection = 0) {
    return FieldReferenceValues(holder, *NamesHolder::StaticType().FindField(name), selection);
}

TEST(LintHelpers, AMembersNamesByItsType) {
    NamesHolder holder;
    holder.ByKey.Add("k1", "v1");
    holder.ByKey.Add("k2", "v2");
    using Names = std::vector<std::string>;
    EXPECT_EQ(Field(holder, "One"), Names{"idle"});
    // An empty text means no reference at all, so the result is an empty list and not a list
    // holding one empty name.
    EXPECT_EQ(Field(holder, "None"), Names{});
    EXPECT_EQ(Field(holder, "Maybe"), Names{"walk"});
    EXPECT_EQ(Field(holder, "List"), (Names{"a", "b"}));
    EXPECT_EQ(Field(holder, "Sorted"), (Names{"x", "y"}));
    // The selection works as two bits: 1 takes the keys, 2 the values, and 3 both with all keys
    // ahead of the values. With 0 a map gives nothing.
    EXPECT_EQ(Field(holder, "ByKey", 0), Names{});
    EXPECT_EQ(Field(holder, "ByKey", 1), (Names{"k1", "k2"}));
    EXPECT_EQ(Field(holder, "ByKey", 2), (Names{"v1", "v2"}));
    EXPECT_EQ(Field(holder, "ByKey", 3), (Names{"k1", "k2", "v1", "v2"}));
    EXPECT_THROW(Field(holder, "Number"), InvalidCastError);
    EXPECT_EQ(PropertyReferenceValues(holder, *NamesHolder::StaticType().FindProperty("Named"), 0), Names{"prop"});
}

TEST(LintHelpers, AComponentIsNamedWithoutItsConfigurationSuffix) {
    EXPECT_EQ(ComponentName("SpriteBodyConfig"), "SpriteBody");
    EXPECT_EQ(ComponentName("Health"), "Health");
    // Cutting the suffix here would leave an empty name, so a text that is nothing but the suffix
    // stays whole.
    EXPECT_EQ(ComponentName("Config"), "Config");
}

TEST(LintHelpers, TheUseReportGroupsUsesByKeyInTheOrderOfFirstUse) {
    MessageUseReport report;
    // The two uses of b-key name count, then name and count; the report merges them into one
    // sorted list without repeats, count and name.
    report.AddUse("b-key", "rules.yaml:3", {"count"});
    report.AddUse("a-key", "rules.yaml:5");
    report.AddUse("b-key", "map.lua:9", {"name", "count"});
    EXPECT_TRUE(report.IsUsed("a-key"));
    EXPECT_FALSE(report.IsUsed("A-key"));
    std::vector<std::string> variables;
    ASSERT_TRUE(report.TryGetVariables("b-key", variables));
    EXPECT_EQ(variables, (std::vector<std::string>{"count", "name"}));
    // The key is used, but without variables, and that answers false just as a lookup with nothing
    // to give.
    EXPECT_FALSE(report.TryGetVariables("a-key", variables));
    const auto grouped = report.UsesByKey();
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0].first, "b-key");
    // Places within a key keep the order they were added, even with a use of another key between
    // them.
    EXPECT_EQ(grouped[0].second, (std::vector<std::string>{"rules.yaml:3", "map.lua:9"}));
    EXPECT_EQ(grouped[1].first, "a-key");
}

TEST(LintHelpers, TheKeySetHoldsMessagesAndAttributesAndReportsWhatDoesNotRead) {
    ::Veltor::Testing::MemoryFileSystem files;
    files.Set("one.ftl", "hello = Hello\n    .title = Hi\n-brand = Veltor\n");
    // The second line is not valid message syntax. It must cost one error only, with the message
    // after it still read.
    files.Set("two.ftl", "bye = Bye\n!!! not fluent\nlater = Later\n");
    std::vector<std::string> errors;
    // The last file does not exist; the key set reports that through the callback and still keeps
    // the keys of the other two.
    MessageKeySet keys("LocalisedFiles", std::vector<std::string>{"one.ftl", "two.ftl", "gone.ftl"}, files,
                       [&](std::string_view message) { errors.emplace_back(message); });
    EXPECT_EQ(keys.Keys(), (std::set<std::string, std::less<>>{"bye", "hello", "hello.title", "later"}));
    // A term, written with a leading dash, is private to the message files and is not a key that
    // can be looked up.
    EXPECT_FALSE(keys.Contains("brand"));
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // list name, file, then line.
    EXPECT_EQ(errors[0].rfind("LocalisedFiles: two.ftl:2: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[1].find("gone.ftl"), std::string::npos) << errors[1];
}

} // namespace LintHelpersTests
} // namespace Veltor::Common
