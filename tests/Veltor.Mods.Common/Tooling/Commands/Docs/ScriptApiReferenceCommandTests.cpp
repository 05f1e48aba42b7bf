// The reference of the script interface over a small registry of a global
// table and entity property groups, compared line by line.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiReferenceCommand.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptApiReferenceCommandTests {

// Runs the script reference command over a handful of described types and compares the Markdown it
// writes. The component parts, global tables and property groups carry their names, texts and
// requirements as markers in their StaticType descriptions. RunReference registers the tables and
// groups, gives the command a context over that registry and collects the written lines through a
// sink. The tests then look at the title, the sorted tables and the error for a table that has no
// script name.
template <int N>
class PartInfo : public ComponentConfig {
public:
    // The parts serve as type arguments of RequiresComponent, so no instance is needed.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    // Each instantiation has its own static description. The reference drops the ending Info, so
    // ArmourInfo is listed as the component Armour.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PartInfo>(N == 0 ? "ArmourInfo" : "EngineInfo").template Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class SignalTable : public ScriptGlobalTable {
public:
    explicit SignalTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    // Factory handed to PublicConstructor; the caller owns the new table. Its parameter list is
    // what sets a table apart from a group, whose factory also takes an entity.
    static std::unique_ptr<SignalTable> Make(ScriptContext& c) { return std::make_unique<SignalTable>(c); }
    // Does nothing because the reference shows the signature alone: the types come from this
    // declaration, the parameter name from Param in the description.
    void Show(int32_t cell) { (void)cell; }
    int32_t Level() const { return 0; }
    // The global name marker supplies the heading Signal in place of the type name. The two texts
    // for Show end up in one table cell, joined by a line break tag. Show is described before
    // Level but listed after it, since rows are sorted by member name.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SignalTable>("SignalTable")
                                          .Base<ScriptGlobalTable>()
                                          .Marker(ScriptGlobalNameMarker{"Signal"})
                                          .Marker(FieldDocumentationText{"Show", "Shows a signal."})
                                          .Marker(FieldDocumentationText{"Show", "It fades."})
                                          .Marker(ScriptReplacementMarker{"Level", "Signal.Show"})
                                          .PublicConstructor(&SignalTable::Make)
                                          .Method("Show", &SignalTable::Show, {Param("cell")})
                                          .Property("Level", &SignalTable::Level);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A valid table except that it has no ScriptGlobalNameMarker. It is registered on request, because
// its presence makes the whole run fail.
class UnnamedTable : public ScriptGlobalTable {
public:
    explicit UnnamedTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<UnnamedTable> Make(ScriptContext& c) { return std::make_unique<UnnamedTable>(c); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnnamedTable>("UnnamedTable")
                                          .Base<ScriptGlobalTable>()
                                          .PublicConstructor(&UnnamedTable::Make);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Two groups of one category (one requiring one component, the other two)
// and one without category.
template <int N>
class Group : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<Group> Make(ScriptContext& c, SimEntity& e) { return std::make_unique<Group>(c, e); }
    // One getter serves the properties of every group, so their rows differ by the described names
    // and markers and share the type int.
    int32_t Value() const { return N; }
    static const TypeInfo& StaticType() {
        // Chooses the description at compile time, so a type registers under one name and with one
        // set of markers. Values other than 0 and 1 take the last branch; the tests use 2.
        if constexpr (N == 0) {
            static const TypeInfo& info = TypeInfo::Describe<Group>("ArmourGroup")
                                              .template Base<EntityScriptProperties>()
                                              .Marker(ScriptCategoryMarker{"Combat"})
                                              .Marker(RequiresComponent<PartInfo<0>>())
                                              .Marker(FieldDocumentationText{"Thickness", "How thick."})
                                              .Marker(ScriptDeprecatedMarker{"Thickness"})
                                              .PublicConstructor(&Group::Make)
                                              .Property("Thickness", &Group::Value);
            return info;
        } else if constexpr (N == 1) {
            // Requirements apply to the group, so both Power and Armour list Armour and Engine, in
            // the order of the two markers. The property Armour has no description text and is
            // listed all the same.
            static const TypeInfo& info = TypeInfo::Describe<Group>("EngineGroup")
                                              .template Base<EntityScriptProperties>()
                                              .Marker(ScriptCategoryMarker{"Combat"})
                                              .Marker(RequiresComponent<PartInfo<0>>())
                                              .Marker(RequiresComponent<PartInfo<1>>())
                                              .Marker(ScriptReplacementMarker{"Power", "Thickness"})
                                              .PublicConstructor(&Group::Make)
                                              .Property("Power", &Group::Value)
                                              .Property("Armour", &Group::Value);
            return info;
        } else {
            // Without a category marker the group is placed under the heading General.
            static const TypeInfo& info = TypeInfo::Describe<Group>("PlainGroup")
                                              .template Base<EntityScriptProperties>()
                                              .Marker(FieldDocumentationText{"Age", "Ticks alive."})
                                              .PublicConstructor(&Group::Make)
                                              .Property("Age", &Group::Value);
            return info;
        }
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Owns copies of the exit code and the lines, so a result outlives the registry and context that
// produced it.
struct ReferenceRun {
    int Code = 0;
    std::vector<std::string> Lines;
};

// Takes the arguments by value because the command name is put in front of them. A command error
// passes through to the caller as an exception.
ReferenceRun RunReference(bool withUnnamed, std::vector<std::string> arguments) {
    TypeRegistry registry;
    registry.Add<SignalTable>();
    if (withUnnamed) registry.Add<UnnamedTable>();
    // The group without category is added first although General is printed after Combat, so the
    // expected order cannot come from the order of registration.
    registry.Add<Group<2>>();
    registry.Add<Group<0>>();
    registry.Add<Group<1>>();
    // The version 1.4 in this manifest appears in the title when the caller passes no version
    // argument.
    Veltor::Testing::UtilityTestContent content(
        registry, "Metadata:\n    Version: 1.4\nPackages: Default\nContextObject: Rules\n");
    UtilityContext context(content);
    ReferenceRun run;
    // The sink has to be in place before Run, which writes its lines through the context.
    context.SetLineSink([&](std::string_view line) { run.Lines.emplace_back(line); });
    ScriptApiReferenceCommand command;
    // The command expects its own name at index 0, so {"9.9-test"} becomes the name followed by
    // 9.9-test.
    arguments.insert(arguments.begin(), std::string(command.Name()));
    // An ASSERT macro cannot be used here, because it returns without a value and this function
    // returns a result.
    EXPECT_TRUE(command.ValidateArguments(arguments));
    run.Code = command.Run(context, arguments);
    return run;
}

TEST(ScriptApiReferenceCommandTest, TablesByNameAndGroupsByCategory) {
    const ReferenceRun run = RunReference(false, {});
    ASSERT_EQ(run.Code, 0);
    // Stops the test before the fixed indices and the iterator at offset 19 could run past the
    // end.
    ASSERT_GT(run.Lines.size(), 19u);
    EXPECT_EQ(run.Lines[0], "# Map script reference (1.4)");
    EXPECT_EQ(run.Lines[1], "");
    EXPECT_EQ(run.Lines[18], "");
    const std::vector<std::string> body(run.Lines.begin() + 19, run.Lines.end());
    // Members of both Combat groups share one table sorted by name: Armour, Power, Thickness.
    // Thickness is deprecated without a replacement and gets a bold prefix. The heading for
    // participants is written even though no such group is registered.
    const std::vector<std::string> expected{
        "## Global tables",
        "",
        "### Signal",
        "",
        "| Member | Description |",
        "|---|---|",
        "| ~~int Level { get; }~~ |  Replaced by: Signal.Show |  |",
        "| void Show(int cell) | Shows a signal.<br />It fades. |",
        "",
        "## Entity members",
        "",
        "### Combat",
        "",
        "| Member | Description |",
        "|---|---|",
        "| int Armour { get; } |  Requires the components: Armour, Engine |",
        "| ~~int Power { get; }~~ |  Requires the components: Armour, Engine Replaced by: Thickness |  |",
        "| int Thickness { get; } | **Deprecated.** How thick.<br />Requires the component: Armour |",
        "",
        "### General",
        "",
        "| Member | Description |",
        "|---|---|",
        "| int Age { get; } |  Ticks alive. |",
        "",
        "## Participant members",
    };
    EXPECT_EQ(body, expected);
}

TEST(ScriptApiReferenceCommandTest, TheArgumentNamesTheVersionAndATableNeedsItsName) {
    // A version argument takes precedence over the 1.4 of the manifest.
    EXPECT_EQ(RunReference(false, {"9.9-test"}).Lines.front(), "# Map script reference (9.9-test)");
    // The error has to name the type, since the missing script name gives a maintainer nothing
    // else to search for.
    try {
        (void)RunReference(true, {});
        ADD_FAILURE() << "a table without its name passed";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("UnnamedTable"), std::string::npos) << e.what();
    }
}

} // namespace ScriptApiReferenceCommandTests
} // namespace Veltor::Common
