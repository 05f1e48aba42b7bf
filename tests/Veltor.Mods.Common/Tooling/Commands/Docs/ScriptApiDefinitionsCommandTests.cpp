// The definitions of the script interface over a small registry of init
// classes, global tables and entity property groups, compared line by line.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDefinitionsCommand.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptApiDefinitionsCommandTests {

// Describes a handful of init classes, tables and entity groups and compares the script
// definitions generated from them. A fixture's StaticType is what the expected text is derived
// from, while the bodies of its members hardly matter, so a description and its expected lines
// must change together. The first test runs the complete command over a filled registry; the other
// two call its static writers directly to check the fixed block, the link text and the errors. All
// of them collect lines through MakeContext, into a vector that has to outlive the context.
enum class Mood : int8_t { Calm, Angry = -2 };
// The unnamed parameter merely selects the overload by enumeration type; its value is not used.
inline std::span<const EnumMember> EnumMembers(Mood) {
    // Static, so that the returned span still points at live members after the call. The
    // definitions keep this order, Calm = 0 before Angry = -2, and do not sort by value.
    static constexpr EnumMember members[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
    return members;
}
// Appears in no init field, only in a two-value constructor of PairInit, and is still expected in
// the output.
enum class Tide : uint8_t { Low = 1, High = 7 };
inline std::span<const EnumMember> EnumMembers(Tide) {
    static constexpr EnumMember members[] = {{Tide::Low, "Low"}, {Tide::High, "High"}};
    return members;
}

// An init class whose description the test chooses (it describes the
// interface only where it should count).
template <int N>
class ProbeInit : public EntityInit, public UnsavedInit {
public:
    TextNode Save() const override { return TextNode(SharedText(std::string())); }
    const TypeInfo& Type() const override { return StaticType(); }
    // Each N in use gets its own specialisation below; without one the program would not link.
    static const TypeInfo& StaticType();
    // The parameter types are the whole point: Make<Tide, Mood> lets a description offer a
    // constructor of that signature although the class has none. The values are discarded and a
    // default object is returned.
    template <class... P>
    static std::unique_ptr<Object> Make(P...) {
        return std::make_unique<ProbeInit>();
    }
};

// Two one-value constructors of one script type, one of two values.
using MoodInit = ProbeInit<0>;
template <>
const TypeInfo& MoodInit::StaticType() {
    // Expected as "Mood?: Mood | integer". The key is the type name without "Init", int32_t and
    // int16_t are both written as integer and named once, and the two-value constructor adds no
    // alternative.
    static const TypeInfo& info = TypeInfo::Describe<MoodInit>("MoodInit")
                                      .Base<EntityInit>()
                                      .PublicConstructor(&Make<Mood>)
                                      .PublicConstructor(&Make<Mood, int32_t>)
                                      .PublicConstructor(&Make<int32_t>)
                                      .PublicConstructor(&Make<int16_t>);
    return info;
}
// Only constructors of two values: no line, but their enumerations count.
using PairInit = ProbeInit<1>;
template <>
const TypeInfo& PairInit::StaticType() {
    // No one-value constructor means no field line. Tide is nevertheless written as an enumeration
    // because of the first constructor, and Mood, which MoodInit uses too, is written once.
    static const TypeInfo& info = TypeInfo::Describe<PairInit>("PairInit")
                                      .Base<EntityInit>()
                                      .PublicConstructor(&Make<Tide, Mood>)
                                      .PublicConstructor(&Make<std::string, int32_t>);
    return info;
}
using EmptyInit = ProbeInit<2>;
template <>
const TypeInfo& EmptyInit::StaticType() {
    // Without any constructor there is neither a field line nor an enumeration to collect.
    static const TypeInfo& info = TypeInfo::Describe<EmptyInit>("EmptyInit").Base<EntityInit>();
    return info;
}
// Left out: undocumented, and existing only at run time.
using HiddenInit = ProbeInit<3>;
template <>
const TypeInfo& HiddenInit::StaticType() {
    // Has a one-value constructor that would give a field line of type integer; the marker alone
    // keeps it out.
    static const TypeInfo& info = TypeInfo::Describe<HiddenInit>("HiddenInit")
                                      .Base<EntityInit>()
                                      .Marker(UndocumentedType{})
                                      .PublicConstructor(&Make<int32_t>);
    return info;
}
using RunTimeInit = ProbeInit<4>;
template <>
const TypeInfo& RunTimeInit::StaticType() {
    // Every ProbeInit derives from UnsavedInit in C++, but this description alone declares it with
    // Interface. The command goes by the description, so this class is left out and its siblings
    // stay in.
    static const TypeInfo& info = TypeInfo::Describe<RunTimeInit>("RunTimeInit")
                                      .Base<EntityInit>()
                                      .Interface<UnsavedInit>()
                                      .PublicConstructor(&Make<int32_t>);
    return info;
}
using CellInit = ProbeInit<5>;
template <>
const TypeInfo& CellInit::StaticType() {
    // PackedCell is written as the script type "cell", giving the line "Cell?: cell".
    static const TypeInfo& info =
        TypeInfo::Describe<CellInit>("CellInit").Base<EntityInit>().PublicConstructor(&Make<PackedCell>);
    return info;
}

// One table with the different kinds of member annotation. Show, Count and Cells are described in
// that order and expected as Cells, Count, Show.
class SignalTable : public ScriptGlobalTable {
public:
    explicit SignalTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<SignalTable> Make(ScriptContext& c) { return std::make_unique<SignalTable>(c); }
    // The C++ parameters need no names, as the script names come from Param in the description. A
    // void result gives no return line, whereas Count gets "---@return integer".
    void Show(PackedCell, int32_t) {}
    int32_t Count() const { return 0; }
    std::vector<PackedCell> Cells() const { return {}; }
    static const TypeInfo& StaticType() {
        // "see Camera" ends up above the table, while nodiscard and readonly end up at Show and
        // Cells. The two texts of Show stay separate lines. The parameter text for "Show.cell"
        // puts its alias line before the parameters and replaces the type, so cell is written as
        // "spot". Param("radius", 3) gives "radius?: integer": the default makes the parameter
        // optional, but its value is not written.
        static const TypeInfo& info = TypeInfo::Describe<SignalTable>("SignalTable")
                                          .Base<ScriptGlobalTable>()
                                          .Marker(ScriptGlobalNameMarker{"Signal"})
                                          .Marker(ScriptAnnotationMarker{"", "see Camera"})
                                          .Marker(FieldDocumentationText{"Show", "Shows a signal."})
                                          .Marker(FieldDocumentationText{"Show", "It fades."})
                                          .Marker(ScriptAnnotationMarker{"Show", "nodiscard"})
                                          .Marker(ScriptParameterTextMarker("spot", "Show.cell", "---@alias spot cell"))
                                          .Marker(FieldDocumentationText{"Count", "How many are shown."})
                                          .Marker(FieldDocumentationText{"Cells", "Where they are."})
                                          .Marker(ScriptAnnotationMarker{"Cells", "readonly"})
                                          .PublicConstructor(&SignalTable::Make)
                                          .Method("Show", &SignalTable::Show, {Param("cell"), Param("radius", 3)})
                                          .Method("Count", &SignalTable::Count)
                                          .Property("Cells", &SignalTable::Cells);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A table whose member has no description, and one without its name.
template <int N>
class FaultyTable : public ScriptGlobalTable {
public:
    explicit FaultyTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<FaultyTable> Make(ScriptContext& c) { return std::make_unique<FaultyTable>(c); }
    int32_t Ping() const { return 0; }
    static const TypeInfo& StaticType() {
        // N = 0 has a global name but a property without text; any other N lacks the global name
        // marker and has no members. Each variant thus breaks a single rule, and the test can tell
        // which one stopped the writer.
        if constexpr (N == 0) {
            // The type being described depends on N, so the template keyword is needed for
            // Base<...> to be parsed as a template call.
            static const TypeInfo& info = TypeInfo::Describe<FaultyTable>("QuietTable")
                                              .template Base<ScriptGlobalTable>()
                                              .Marker(ScriptGlobalNameMarker{"Quiet"})
                                              .PublicConstructor(&FaultyTable::Make)
                                              .Property("Ping", &FaultyTable::Ping);
            return info;
        } else {
            static const TypeInfo& info = TypeInfo::Describe<FaultyTable>("NamelessTable")
                                              .template Base<ScriptGlobalTable>()
                                              .PublicConstructor(&FaultyTable::Make);
            return info;
        }
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Exists to be named by RequiresComponent. The component text drops the ending of the type name:
// ArmourInfo becomes "Armour".
template <int N>
class PartInfo : public ComponentConfig {
public:
    // Satisfies the pure virtual function of the base; no component is needed to write
    // definitions, so there is nothing to create.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PartInfo>(N == 0 ? "ArmourInfo" : "EngineInfo").template Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Two groups sharing the member name Repair; a read-only property is a
// field of the subject, a writable one a declaration in it.
template <int N>
class Group : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<Group> Make(ScriptContext& c, SimEntity& e) { return std::make_unique<Group>(c, e); }
    // Serves as getter for both Thickness and Power. What makes one read-only and the other
    // writable is whether the description also passes SetValue.
    int32_t Value() const { return N; }
    void SetValue(int32_t) {}
    // Described by both groups under the same name, so both declarations of Repair are expected
    // with DuplicateNote directly above them.
    void Repair(int32_t) {}
    static const TypeInfo& StaticType() {
        if constexpr (N == 0) {
            // Thickness has no setter and becomes a "---@field" line before the "local simentity"
            // line, with its text and its required component above it. Repair is a method and goes
            // inside the braces, where its deprecation stands between the text and the
            // requirement.
            static const TypeInfo& info = TypeInfo::Describe<Group>("ArmourGroup")
                                              .template Base<EntityScriptProperties>()
                                              .Marker(RequiresComponent<PartInfo<0>>())
                                              .Marker(FieldDocumentationText{"Thickness", "How thick."})
                                              .Marker(FieldDocumentationText{"Repair", "Mends the armour."})
                                              .Marker(ScriptDeprecatedMarker{"Repair"})
                                              .PublicConstructor(&Group::Make)
                                              .Property("Thickness", &Group::Value)
                                              .Method("Repair", &Group::Repair, {Param("amount")});
            return info;
        } else {
            // Two required components turn the wording into the plural, "Requires the components:
            // Armour, Engine", in marker order. With its setter Power is declared inside the
            // braces as "Power = nil," under a type line.
            static const TypeInfo& info = TypeInfo::Describe<Group>("EngineGroup")
                                              .template Base<EntityScriptProperties>()
                                              .Marker(RequiresComponent<PartInfo<0>>())
                                              .Marker(RequiresComponent<PartInfo<1>>())
                                              .Marker(FieldDocumentationText{"Power", "How strong."})
                                              .Marker(FieldDocumentationText{"Repair", "Mends the engine."})
                                              .Marker(ScriptAnnotationMarker{"Repair", "async"})
                                              .PublicConstructor(&Group::Make)
                                              .Property("Power", &Group::Value, &Group::SetValue)
                                              .Method("Repair", &Group::Repair, {Param("amount")});
            return info;
        }
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The sink keeps a reference to the caller's vector, not to a local of this function, so the
// returned context may go on writing for as long as that vector lives.
UtilityContext MakeContext(Veltor::Testing::UtilityTestContent& content, std::vector<std::string>& lines) {
    UtilityContext context(content);
    context.SetLineSink([&lines](std::string_view line) { lines.emplace_back(line); });
    return context;
}

std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from, std::size_t count) {
    if (from + count > lines.size()) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(from),
            lines.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Init classes that must appear are mixed with ones that must not, so a wrongly kept class shows
// up as an additional field line.
TEST(ScriptApiDefinitionsCommandTest, TheWholeDocumentOverASmallRegistry) {
    TypeRegistry registry;
    registry.Add<MoodInit>();
    registry.Add<HiddenInit>();
    registry.Add<PairInit>();
    registry.Add<EmptyInit>();
    registry.Add<RunTimeInit>();
    // The one init class here that is not a fixture. Its field is expected without a question
    // mark, "Owner: participant | string", in contrast to the optional Mood and Cell. The three
    // fields keep registration order, with Owner before Cell.
    registry.Add<OwnerInit>();
    registry.Add<CellInit>();
    registry.Add<SignalTable>();
    registry.Add<Group<0>>();
    registry.Add<Group<1>>();
    // The version from the metadata is expected in the first line of the document.
    Veltor::Testing::UtilityTestContent content(
        registry, "Metadata:\n    Version: 2.5\nPackages: Default\nContextObject: Rules\n");
    std::vector<std::string> lines;
    UtilityContext context = MakeContext(content, lines);
    ScriptApiDefinitionsCommand command;
    // An additional argument is accepted here and does not stop the run.
    const std::vector<std::string> arguments = {std::string(command.Name()), "ignored"};
    ASSERT_TRUE(command.ValidateArguments(arguments));
    ASSERT_EQ(command.Run(context, arguments), 0);

    // The opening takes 74 lines, so at least one more must exist before the body can be cut off
    // at index 74.
    ASSERT_GT(lines.size(), 74u);
    EXPECT_EQ(lines[0], "--- Map script definitions for version 2.5.");
    // Of the opening only the first line and some of its blank lines are compared, which is enough
    // to notice when its blocks move.
    EXPECT_EQ(Slice(lines, 3, 1), std::vector<std::string>{""});
    EXPECT_EQ(Slice(lines, 9, 2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Slice(lines, 72, 2), (std::vector<std::string>{"", ""}));
    const std::vector<std::string> body(lines.begin() + 74, lines.end());
    // The sections come in a fixed order: init values, enumerations, global tables, then the two
    // subjects. No participant group is registered, yet participantobject is still expected, with
    // an empty body.
    const std::vector<std::string> expected{
        "--- The init values of a new entity, by key: Create takes a table of them.",
        "---@class initvalues",
        "---@field Mood?: Mood | integer",
        "---@field Owner: participant | string",
        "---@field Cell?: cell",
        "",
        "",
        "---@enum Mood",
        "Mood = {",
        "    Calm = 0,",
        "    Angry = -2,",
        "}",
        "",
        "---@enum Tide",
        "Tide = {",
        "    Low = 1,",
        "    High = 7,",
        "}",
        "",
        "",
        "",
        "--- A global table of the map scripts.",
        "---",
        "---@see Camera",
        "Signal = {",
        "",
        "--- Where they are.",
        "---@readonly",
        "---@type cell[]",
        "    Cells = nil,",
        "",
        "--- How many are shown.",
        "---@return integer",
        "    Count = function() end,",
        "",
        "--- Shows a signal.",
        "--- It fades.",
        "---@alias spot cell",
        "---@param cell: spot",
        "---@param radius?: integer",
        "---@nodiscard",
        "    Show = function(cell, radius) end,",
        "}",
        "",
        "---@class simentity",
        "--- How thick.",
        "--- Requires the component: Armour",
        "---@field Thickness integer",
        "local simentity = {",
        "",
        "    --- Mends the armour.",
        "    ---@deprecated",
        "    --- Requires the component: Armour",
        "---@param amount: integer",
        std::string(ScriptApiDefinitionsCommand::DuplicateNote),
        "    Repair = function(amount) end,",
        "",
        "    --- How strong.",
        "    --- Requires the components: Armour, Engine",
        "---@type integer",
        "    Power = nil,",
        "",
        "    --- Mends the engine.",
        "    --- Requires the components: Armour, Engine",
        "---@async",
        "---@param amount: integer",
        std::string(ScriptApiDefinitionsCommand::DuplicateNote),
        "    Repair = function(amount) end,",
        "}",
        "",
        "---@class participantobject",
        "local participantobject = {",
        "}",
        "",
    };
    EXPECT_EQ(body, expected);
}

TEST(ScriptApiDefinitionsCommandTest, TheValueTypesBlockAndTheLinkText) {
    TypeRegistry registry;
    Veltor::Testing::UtilityTestContent content(registry);
    std::vector<std::string> lines;
    UtilityContext context = MakeContext(content, lines);
    // Called directly, without a command object or a Run, since the block does not depend on
    // registered types.
    ScriptApiDefinitionsCommand::WriteIntroB(context);
    ASSERT_EQ(lines.size(), 61u);
    std::vector<std::size_t> empty;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty()) empty.push_back(i + 1);
    // Positions are counted from 1, hence the i + 1 above: a blank line at index 2 is listed as 3.
    // Adding a line to the block shifts the positions after it as well as the total of 61.
    EXPECT_EQ(empty, (std::vector<std::size_t>{3, 6, 7, 9, 17, 25, 30, 38, 49, 59}));

    // The anchor is the name in lower case, and that has to work beyond ASCII: Ü must become ü.
    const std::string link = ScriptApiDefinitionsCommand::LinkText("Ünit");
    EXPECT_EQ(link, "--- [Ünit](ScriptApiReference.md#ünit) in the reference");
    // Counts bytes, not characters. In UTF-8 Ü and ü take two bytes each, so both spellings of the
    // name have 5 bytes and the fixed text has 57 - 10 = 47.
    EXPECT_EQ(link.size() - 2 * std::string("Ünit").size(), 47u);
}

// Both faults are expected as an InvalidOperationError whose message names the culprit by its
// described type name: "QuietTable.Ping", not the script name "Quiet".
TEST(ScriptApiDefinitionsCommandTest, AnUndescribedMemberOrAnUnnamedTableEndsTheDocument) {
    TypeRegistry registry;
    Veltor::Testing::UtilityTestContent content(registry);
    struct Case {
        const TypeInfo* Table;
        std::string Named;
        std::size_t LinesBefore;
    };
    // The missing text is noticed when the member is reached, after 3 lines have been written. The
    // missing global name is noticed before the first line, so 0 are written.
    const Case cases[] = {
        {&FaultyTable<0>::StaticType(), "QuietTable.Ping", 3},
        {&FaultyTable<1>::StaticType(), "NamelessTable", 0},
    };
    for (const Case& c : cases) {
        // Declared outside the try block and anew for each case, so the lines written before the
        // error can still be counted afterwards.
        std::vector<std::string> lines;
        UtilityContext context = MakeContext(content, lines);
        const TypeInfo* const tables[] = {c.Table};
        try {
            ScriptApiDefinitionsCommand::WriteGlobalTables(context, tables);
            // Reached only if the writer returns normally, which would mean that the faulty table
            // was accepted.
            ADD_FAILURE() << c.Named << " passed";
        } catch (const InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
        }
        // Lines written before the error stay with the sink; they are not taken back.
        EXPECT_EQ(lines.size(), c.LinesBefore) << c.Named;
    }
}

} // namespace ScriptApiDefinitionsCommandTests
} // namespace Veltor::Common
