// The class reference over a small registry of a global table and property
// groups of both subjects, compared line by line.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/ClassReferenceDocCommand.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ClassReferenceDocCommandTests {

// Describes one global table and two property groups, runs the reference command over them and
// compares the HTML it writes. The StaticType descriptions supply the names, texts and parameters
// that reappear in the expected lines, so a change to a description must be matched there.
// RunReference sets up the translation and the content before it runs the command, and both tests
// go through it. They then cut away or count the fixed frame by the two line counts.
class BeaconTable : public ScriptGlobalTable {
public:
    explicit BeaconTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<BeaconTable> Make(ScriptContext& c) { return std::make_unique<BeaconTable>(c); }
    // The tests never call the members; the signature is what reaches the output, int32_t being
    // written as "int".
    int32_t Place(int32_t cell, int32_t duration) { return cell + duration; }
    void Clear() {}
    bool Shown() const { return false; }
    static const TypeInfo& StaticType() {
        // The chain runs once, on the first call, and later calls return the same description. The
        // two texts for Place are joined in marker order into "Places a beacon. It blinks.",
        // Param("duration", 5) becomes "int duration = 5", and Clear, which has no text, gets no
        // description line.
        static const TypeInfo& info = TypeInfo::Describe<BeaconTable>("BeaconTable")
                                          .Base<ScriptGlobalTable>()
                                          .Marker(ScriptGlobalNameMarker{"Beacon"})
                                          .Marker(FieldDocumentationText{"Place", "Places a beacon."})
                                          .Marker(FieldDocumentationText{"Place", "It blinks."})
                                          .Marker(FieldDocumentationText{"Shown", "Whether one is shown."})
                                          .PublicConstructor(&BeaconTable::Make)
                                          .Method("Place", &BeaconTable::Place, {Param("cell"), Param("duration", 5)})
                                          .Method("Clear", &BeaconTable::Clear)
                                          .Property("Shown", &BeaconTable::Shown);
        return info;
    }
    // Lets an instance report the same description as its class when it is reached through a base.
    const TypeInfo& Type() const override { return StaticType(); }
};

// A group whose subject is an entity: Make takes the SimEntity beside the context, where the
// table's Make takes the context alone.
class ZoneGroup : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<ZoneGroup> Make(ScriptContext& c, SimEntity& e) { return std::make_unique<ZoneGroup>(c, e); }
    int32_t Radius() const { return 1; }
    static const TypeInfo& StaticType() {
        // A property is written without parameters or result, so Radius ends after its description
        // line.
        static const TypeInfo& info = TypeInfo::Describe<ZoneGroup>("ZoneGroup")
                                          .Base<EntityScriptProperties>()
                                          .Marker(FieldDocumentationText{"Radius", "How far it reaches."})
                                          .PublicConstructor(&ZoneGroup::Make)
                                          .Property("Radius", &ZoneGroup::Radius);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The counterpart for participants. Its heading has the same form as that of an entity group, so
// the output does not tell the two subjects apart.
class AllyGroup : public ParticipantScriptProperties {
public:
    using ParticipantScriptProperties::ParticipantScriptProperties;
    static std::unique_ptr<AllyGroup> Make(ScriptContext& c, ParticipantObject& p) {
        return std::make_unique<AllyGroup>(c, p);
    }
    void Ally(const std::string&) {}
    static const TypeInfo& StaticType() {
        // Ally has no documentation text, so its parameters follow directly after the kind of
        // member. The const std::string& parameter is written as "string name", without its
        // passing mode.
        static const TypeInfo& info = TypeInfo::Describe<AllyGroup>("AllyGroup")
                                          .Base<ParticipantScriptProperties>()
                                          .PublicConstructor(&AllyGroup::Make)
                                          .Method("Ally", &AllyGroup::Ally, {Param("name")});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Returns the lines the command writes for the registry, with a failed expectation if the
// arguments are refused or the exit code is not 0.
std::vector<std::string> RunReference(const TypeRegistry& registry) {
    // The title is shown as its translation.
    ::Veltor::Testing::MemoryFileSystem files({{"titles.ftl", "sample-title = Veltor - Sample\n"}});
    const std::vector<std::string> translations = {"titles.ftl"};
    // Has to come before Run: the content's title is the key sample-title, and the tests expect
    // its translation "Veltor - Sample" in the text.
    Localization::Shared().Initialize("en", translations, files);
    Veltor::Testing::UtilityTestContent content(
        registry, "Metadata:\n    Title: sample-title\nPackages: Default\nContextObject: Rules\n");
    UtilityContext context(content);
    std::vector<std::string> lines;
    // The sink appends to the local vector, so the context must not write once this function has
    // returned; both end together here.
    context.SetLineSink([&](std::string_view line) { lines.emplace_back(line); });
    ClassReferenceDocCommand command;
    // The surplus argument shows that validation accepts more than the command name and that the
    // run still succeeds.
    const std::vector<std::string> arguments = {std::string(command.Name()), "ignored"};
    EXPECT_TRUE(command.ValidateArguments(arguments));
    EXPECT_EQ(command.Run(context, arguments), 0);
    return lines;
}

// The fixed lines before and after the classes.
constexpr std::size_t ClassReferenceOpening = 13;
// Together with the opening this makes a frame of 13 + 18 = 31 lines. A line added to or removed
// from the command's fixed text must be counted here, or the slice of classes shifts.
constexpr std::size_t ClassReferenceClosing = 18;

// The classes are registered as ZoneGroup, BeaconTable, AllyGroup but expected as Beacon,
// AllyGroup, ZoneGroup: the table comes before the groups, and the groups are in name order rather
// than registration order.
TEST(ClassReferenceDocCommandTest, TablesThenGroupsMemberByMember) {
    TypeRegistry registry;
    registry.Add<ZoneGroup>();
    registry.Add<BeaconTable>();
    registry.Add<AllyGroup>();
    const std::vector<std::string> lines = RunReference(registry);
    // Guards the fixed indexes and the slice below, whose end would otherwise lie before its
    // beginning when too few lines are written.
    ASSERT_GT(lines.size(), ClassReferenceOpening + ClassReferenceClosing);
    EXPECT_EQ(lines[8], "<p>Written from the classes of Veltor - Sample.</p>");
    // Counted from the end, so that the number of class lines does not matter. The text holds
    // "Veltor", the part of the title before the hyphen, while the opening shows the full title.
    EXPECT_EQ(lines[lines.size() - 12], "<p>Questions about the maps of Veltor belong with its own content.</p>");
    // Drops 13 lines at the front and 18 at the back, leaving just the class sections.
    const std::vector<std::string> classes(lines.begin() + ClassReferenceOpening, lines.end() - ClassReferenceClosing);
    const std::vector<std::string> expected{
        "<h3>Table Beacon</h3>",
        "<table>",
        "<tr><th>Member</th><th>Description</th></tr>",
        "<tr><td><code>Place</code></td><td>",
        "<em>operation</em><br />",
        "Places a beacon. It blinks.<br />",
        "Parameters: (int cell, int duration = 5)<br />",
        "Result: int",
        "</td></tr>",
        "<tr><td><code>Clear</code></td><td>",
        "<em>operation</em><br />",
        "Parameters: ()<br />",
        "Result: void",
        "</td></tr>",
        "<tr><td><code>Shown</code></td><td>",
        "<em>property</em><br />",
        "Whether one is shown.<br />",
        "</td></tr>",
        "</table>",
        "<p><a href=\"#top\">Back to the top</a></p>",
        "<h3>Property group AllyGroup</h3>",
        "<table class=\"group\">",
        "<tr><th>Member</th><th>Description</th></tr>",
        "<tr><td><code>Ally</code></td><td>",
        "<em>operation</em><br />",
        "Parameters: (string name)<br />",
        "Result: void",
        "</td></tr>",
        "</table>",
        "<p><a href=\"#top\">Back to the top</a></p>",
        "<h3>Property group ZoneGroup</h3>",
        "<table class=\"group\">",
        "<tr><th>Member</th><th>Description</th></tr>",
        "<tr><td><code>Radius</code></td><td>",
        "<em>property</em><br />",
        "How far it reaches.<br />",
        "</td></tr>",
        "</table>",
        "<p><a href=\"#top\">Back to the top</a></p>",
    };
    EXPECT_EQ(classes, expected);
}

// With nothing registered the output is exactly the 31 frame lines: index 12 holds the heading of
// the classes and index 13 already the next heading.
TEST(ClassReferenceDocCommandTest, WithoutClassesOnlyTheFrameIsWritten) {
    TypeRegistry registry;
    const std::vector<std::string> lines = RunReference(registry);
    EXPECT_EQ(lines.size(), ClassReferenceOpening + ClassReferenceClosing);
    EXPECT_EQ(lines[ClassReferenceOpening - 1], "<h2>Classes</h2>");
    EXPECT_EQ(lines[ClassReferenceOpening], "<h2>Problems</h2>");
    EXPECT_EQ(lines.back(), "</body></html>");
    // The text is cut at the first hyphen and its outer spaces are removed, so the second hyphen
    // plays no part. Without a hyphen the text comes back whole.
    EXPECT_EQ(ClassReferenceDocCommand::TitlePart("  Game -Mod- x"), "Game");
    EXPECT_EQ(ClassReferenceDocCommand::TitlePart("plain"), "plain");
}

} // namespace ClassReferenceDocCommandTests
} // namespace Veltor::Common
