// The script names of engine types and the comment lines of members, over a
// small described class.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocHelpers.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptApiDocHelpersTests {

// Checks how C++ member types become script type texts and how the comment lines above a script
// member are put together. Probe supplies the members through the description built in its
// StaticType, and PropertyOf and MethodOf fetch entries of that description for the tests. The
// helpers either return texts, which are compared directly, or write through a UtilityContext
// whose line sink collects them in a vector. Refusals are expected as InvalidOperationError with a
// message that names type and member.
enum class Mood : uint8_t { Calm, Angry };
// The parameter has no name because its type alone selects this overload. The array is static so
// that the returned span stays valid after the call.
inline std::span<const EnumMember> EnumMembers(Mood) {
    static constexpr EnumMember members[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
    return members;
}

// Has neither a script name nor a description, so an optional of it must be refused rather than
// given a text.
struct Unmapped {};

class Probe : public Object {
public:
    int32_t Count() const { return 1; }
    std::vector<PackedCell> Cells() const { return {}; }
    std::optional<PackedCell> Target() const { return {}; }
    std::vector<std::vector<int32_t>> Grid() const { return {}; }
    std::optional<Unmapped> Missing() const { return {}; }
    Mood Temper() const { return Mood::Calm; }
    std::string Label() const { return {}; }
    int32_t Move(PackedCell, int32_t) { return 0; }
    void Rename(std::string) {}

    // Builds the description once, on the first call, and shares it between the tests. The two
    // texts for Move become two comment lines in the order in which they are added here. The Label
    // marker is keyed by the member alone, the parameter marker by method and parameter joined
    // with a dot.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Probe>("Probe")
                .Marker(FieldDocumentationText{"Move", "Moves the probe."})
                .Marker(FieldDocumentationText{"Move", "Returns the distance."})
                .Marker(ScriptDeprecatedMarker{"Move"})
                .Marker(ScriptTypeTextMarker("label text", "Label"))
                .Marker(ScriptParameterTextMarker("name text", "Rename.name", "---@alias name text string"))
                .Property("Count", &Probe::Count)
                .Property("Cells", &Probe::Cells)
                .Property("Target", &Probe::Target)
                .Property("Grid", &Probe::Grid)
                .Property("Missing", &Probe::Missing)
                .Property("Temper", &Probe::Temper)
                .Property("Label", &Probe::Label)
                .Method("Move", &Probe::Move, {Param("cell"), Param("speed", 3)})
                .Method("Rename", &Probe::Rename, {Param("name")});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The name must be one of the properties described by Probe, because the lookup result is
// dereferenced directly.
const PropertyInfo& PropertyOf(std::string_view name) { return *Probe::StaticType().FindProperty(name); }
const MethodInfo& MethodOf(std::string_view name) {
    for (const MethodInfo& method : Probe::StaticType().Methods())
        if (method.Name() == name) return method;
    // A misspelt method name ends the test with an error that quotes it.
    throw KeyNotFoundError(std::string(name));
}

TEST(ScriptApiDocHelpersTest, TheTableGivesScriptNamesAndTheFirstThreeAgree) {
    const auto table = ScriptApiDocHelpers::ScriptTypeNameTable();
    ASSERT_EQ(table.size(), 15u);
    EXPECT_NE(table[0].first, table[1].first);
    EXPECT_NE(table[1].first, table[2].first);
    EXPECT_EQ(table[0].second, table[1].second);
    EXPECT_EQ(table[1].second, table[2].second);
    // Starts behind the three rows that agree, so together with the checks above exactly those
    // three share one script name.
    for (std::size_t i = 3; i < table.size(); ++i) EXPECT_NE(table[i].second, table[0].second) << table[i].first;
    EXPECT_EQ(ScriptApiDocHelpers::ScriptTypeName(FieldValueTypeOf<int32_t>(), "c"), "integer");
    EXPECT_EQ(ScriptApiDocHelpers::ScriptTypeName(FieldValueTypeOf<uint8_t>(), "c"), "integer");
    EXPECT_EQ(ScriptApiDocHelpers::ScriptTypeName(FieldValueTypeOf<std::string>(), "c"), "string");
}

TEST(ScriptApiDocHelpersTest, TypeTextsOfTheWrapperFamilies) {
    struct Case {
        std::string_view Property;
        std::optional<std::string> Text; // none: fails
    };
    // A vector adds [] to the text of its element and an optional adds ?, so PackedCell gives
    // cell[] and cell?. Temper shows the name of its enumeration, and the marker on Label replaces
    // the text string.
    const Case cases[] = {
        {"Count", "integer"},      {"Cells", "cell[]"}, {"Target", "cell?"},     {"Grid", std::nullopt},
        {"Missing", std::nullopt}, {"Temper", "Mood"},  {"Label", "label text"},
    };
    for (const Case& c : cases) {
        const std::string context = ScriptApiDocHelpers::Context(Probe::StaticType(), c.Property);
        if (c.Text) {
            EXPECT_EQ(ScriptApiDocHelpers::MemberTypeText(PropertyOf(c.Property), context), *c.Text) << c.Property;
            // Keeps a mapped property away from the block below, where returning without an
            // exception counts as a failure.
            continue;
        }
        // Written out instead of using EXPECT_THROW because the message is examined too: for Grid
        // it has to contain Probe.Grid.
        try {
            (void)ScriptApiDocHelpers::MemberTypeText(PropertyOf(c.Property), context);
            // Records the failure without leaving the loop, so the remaining properties are still
            // tried.
            ADD_FAILURE() << c.Property << " has a script type";
        } catch (const InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find("Probe." + std::string(c.Property)), std::string::npos) << e.what();
        }
    }
    // An enumeration needs no entry; an array of arrays fails unless the
    // inner array is mapped.
    EXPECT_EQ(ScriptApiDocHelpers::ScriptTypeText(FieldValueTypeOf<std::vector<Mood>>(), "c"), "Mood[]");
}

TEST(ScriptApiDocHelpersTest, ParameterTextsAndTheirSecondTexts) {
    const MethodInfo& move = MethodOf("Move");
    const std::string context = ScriptApiDocHelpers::Context(Probe::StaticType(), "Move");
    ScriptTypeTexts cell = ScriptApiDocHelpers::ParameterText(move, move.Parameters()[0], context);
    ScriptTypeTexts speed = ScriptApiDocHelpers::ParameterText(move, move.Parameters()[1], context);
    EXPECT_EQ(cell.Text, "cell: cell");
    // The default value 3 makes speed optional, and the question mark goes behind the name, not
    // behind the type.
    EXPECT_EQ(speed.Text, "speed?: integer");
    EXPECT_FALSE(cell.Second.has_value());
    // Null in place of a parameter asks for the return type: Move returns int32_t, hence integer.
    EXPECT_EQ(ScriptApiDocHelpers::ParameterTypeText(move, nullptr, context).Text, "integer");

    const MethodInfo& rename = MethodOf("Rename");
    ScriptTypeTexts name = ScriptApiDocHelpers::ParameterText(rename, rename.Parameters()[0], context);
    // The marker keyed Rename.name replaces the text string, and its alias line comes back
    // unchanged in Second.
    EXPECT_EQ(name.Text, "name: name text");
    EXPECT_EQ(name.Second, "---@alias name text string");
}

TEST(ScriptApiDocHelpersTest, MemberCommentsIndentDescribeAndNameTheRequirements) {
    TypeRegistry registry;
    Veltor::Testing::UtilityTestContent content(registry);
    UtilityContext output(content);
    std::vector<std::string> lines;
    // The sink copies every view into a string of its own, so the collected lines do not depend on
    // the writer's buffers.
    output.SetLineSink([&](std::string_view line) { lines.emplace_back(line); });

    const std::vector<std::string> one{"Armour"};
    // The last argument is the indentation level; level 1 puts four spaces before each line, level
    // 0 none.
    ScriptApiDocHelpers::WriteMemberComments(output, Probe::StaticType(), "Move", one, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"    --- Moves the probe.", "    --- Returns the distance.",
                                               "    ---@deprecated", "    --- Requires the component: Armour"}));

    // The sink only appends, so the lines of the previous call have to go first.
    lines.clear();
    const std::vector<std::string> two{"Armour", "Mobile"};
    ScriptApiDocHelpers::WriteMemberComments(output, Probe::StaticType(), "Move", two, 0);
    EXPECT_EQ(lines.back(), "--- Requires the components: Armour, Mobile");

    // Everything about Count is documentable but its description.
    lines.clear();
    try {
        ScriptApiDocHelpers::WriteMemberComments(output, Probe::StaticType(), "Count", {}, 0);
        ADD_FAILURE() << "an undescribed member passed";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("Probe.Count"), std::string::npos) << e.what();
    }
    // The refusal must come before the first line reaches the sink, so no partial comment is left
    // in the output.
    EXPECT_TRUE(lines.empty());
}

} // namespace ScriptApiDocHelpersTests
} // namespace Veltor::Common
