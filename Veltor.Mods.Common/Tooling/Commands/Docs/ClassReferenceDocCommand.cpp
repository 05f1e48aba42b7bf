/*
 * Writes an HTML reference of the classes that map scripts can use. Run sends it to the context
 * line by line: the introduction, a table of members for each global table class and then for each
 * property group, and the closing sections. The classes come from the object creator and the
 * members from ScriptMemberBinding, so the reference follows the described types and holds no list
 * of its own. Tables and groups share WriteMembers and differ only in how they are gathered and
 * headed.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ClassReferenceDocCommand.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptApiText.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptMemberBinding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocHelpers.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocuments.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace Veltor::Common {

namespace ClassReferenceDocDetail {

// These lines go out unchanged, markup included. The body and html elements opened here are closed
// by the last closing block, and the id "top" is the target of the links back that Run and that
// block write.
constexpr std::string_view ClassReferenceIntroduction[] = {
    "<!DOCTYPE html>",
    "<html><head><meta charset=\"utf-8\"><title>Map script classes</title></head><body>",
    "<h1 id=\"top\">Map script classes</h1>",
    "<p>The classes through which the scripts of a map reach its match: the global tables,",
    "which scripts reach by name, and the property groups, whose members appear on the entities",
    "and participants that have the components a group requires.</p>",
    "<p>A member is an operation, which scripts call, or a property, which they read or set.</p>",
};

// The closing text is split into three blocks because Run writes a line with the content's title
// after this one, and blank lines between the others.
constexpr std::string_view ClassReferenceClosingA[] = {
    "<p>The engine writes this reference from its own classes; when a member does",
    "otherwise than its description says, or a description is missing, report the",
    "map and the lines of script that show it, so that the class and its",
    "description can be mended together.</p>",
};

constexpr std::string_view ClassReferenceClosingB[] = {
    "<h2>Conventions</h2>",
    "<p>Names are case-sensitive. Numbers are whole numbers unless a parameter says otherwise.",
    "Cells, positions, lengths and angles are values of the engine: combine them with operators",
    "and read their fields, but do not build them by hand.</p>",
};

constexpr std::string_view ClassReferenceClosingC[] = {
    "<p>Scripts run on every client of a match, in the same order, so that every",
    "client computes the same world: a script must not depend on anything but",
    "the match itself.</p>",
    "<p><a href=\"#top\">Back to the top</a></p>",
    "</body></html>",
};

// Only a class that can be made is ever handed to a script.
bool CanBeMade(const TypeInfo& type) {
    // Any one of the three ways of construction is enough; a type with none of them is dropped
    // from the tables.
    return type.IsCreatable() || type.CreationConstructor() != nullptr || !type.Constructors().empty();
}

void SortByName(std::vector<const TypeInfo*>& types) {
    // Types with equal names keep the order in which they were gathered, so the sort itself adds
    // no variation to the output.
    std::stable_sort(types.begin(), types.end(),
                     [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
}

} // namespace ClassReferenceDocDetail

// The command takes no arguments, and Run ignores whatever is passed, so there is nothing to
// refuse.
bool ClassReferenceDocCommand::ValidateArguments(std::span<const std::string>) const { return true; }

std::vector<const TypeInfo*> ClassReferenceDocCommand::TableClasses(const ObjectCreator& creator) {
    std::vector<const TypeInfo*> tables = creator.GetTypesAssignableTo(ScriptGlobalTable::StaticType());
    std::erase_if(tables, [](const TypeInfo* type) { return !ClassReferenceDocDetail::CanBeMade(*type); });
    // The order follows the class names, while Run heads each section with the table name, so the
    // headings need not appear in alphabetical order.
    ClassReferenceDocDetail::SortByName(tables);
    return tables;
}

std::vector<const TypeInfo*> ClassReferenceDocCommand::GroupClasses(const ObjectCreator& creator) {
    std::vector<const TypeInfo*> groups = creator.GetTypesAssignableTo(EntityScriptProperties::StaticType());
    const std::vector<const TypeInfo*> participantGroups =
        creator.GetTypesAssignableTo(ParticipantScriptProperties::StaticType());
    // Both kinds of group are joined before sorting, so entity and participant groups are mixed by
    // name. Where names are equal, the entity group comes first.
    groups.insert(groups.end(), participantGroups.begin(), participantGroups.end());
    ClassReferenceDocDetail::SortByName(groups);
    return groups;
}

// Gives the text before the first hyphen without the spaces around it: "Example - Second Part"
// becomes "Example". A title without a hyphen is kept whole, since substr accepts the npos that
// find returns. A hyphen inside a word cuts too, and a title that starts with one gives an empty
// text.
std::string ClassReferenceDocCommand::TitlePart(std::string_view title) {
    std::string_view part = title.substr(0, title.find('-'));
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    return std::string(part);
}

void ClassReferenceDocCommand::WriteMembers(const UtilityContext& output, const TypeInfo& type) {
    for (const ScriptMemberBinding::Member& member : ScriptMemberBinding::MembersOf(type)) {
        const std::string& name = ScriptApiDocuments::MemberName(member);
        // A member holds either a method or a property, and the property is used unchecked when
        // there is no method. The description is looked up under the declaring type, which can be
        // a base of the type being listed.
        const TypeInfo& owner =
            member.Method != nullptr ? member.Method->DeclaringType() : member.Property->DeclaringType();
        output.WriteLine(fmt::format("<tr><td><code>{}</code></td><td>", name));
        output.WriteLine(member.Method != nullptr ? "<em>operation</em><br />" : "<em>property</em><br />");
        const std::vector<std::string> description = ScriptApiDocHelpers::Description(owner, name);
        // A member without a description still gets its row, with only its kind and, for an
        // operation, its signature.
        if (!description.empty()) output.WriteLine(fmt::format("{}<br />", fmt::join(description, DescriptionJoiner)));
        // Properties end with their description; only operations have parameters and a result. An
        // operation without parameters shows "()".
        if (member.Method != nullptr) {
            std::vector<std::string> parameters;
            for (const ParameterInfo& parameter : member.Method->Parameters())
                parameters.push_back(ScriptApiText::DescribeParameter(parameter));
            output.WriteLine(fmt::format("Parameters: ({})<br />", fmt::join(parameters, ", ")));
            output.WriteLine(fmt::format("Result: {}", ScriptApiText::TypeName(member.Method->ReturnType())));
        }
        output.WriteLine("</td></tr>");
    }
}

int ClassReferenceDocCommand::Run(UtilityContext& context, std::span<const std::string>) {
    const ContentManifest* manifest = context.ModData().Manifest();
    // The check comes before the first line is written, so content without a manifest fails
    // without leaving half a document.
    if (manifest == nullptr) throw InvalidOperationError("The loaded content has no manifest.");
    const std::string title = manifest->Metadata().PrimaryText();

    for (std::string_view line : ClassReferenceDocDetail::ClassReferenceIntroduction) context.WriteLine(line);
    context.WriteLine("");
    context.WriteLine(fmt::format("<p>Written from the classes of {}.</p>", title));
    context.WriteLine("<p>The global tables come first, under the names scripts reach them by;");
    context.WriteLine("the property groups follow, under their class names.</p>");
    context.WriteLine("");
    context.WriteLine("<h2>Classes</h2>");

    const ObjectCreator& creator = context.Creator();
    // Tables are headed by the name that ScriptApiDocuments gives them, not by the class name,
    // because scripts reach them by that name.
    for (const TypeInfo* table : TableClasses(creator)) {
        context.WriteLine(fmt::format("<h3>Table {}</h3>", ScriptApiDocuments::TableName(*table)));
        context.WriteLine("<table>");
        context.WriteLine("<tr><th>Member</th><th>Description</th></tr>");
        WriteMembers(context, *table);
        context.WriteLine("</table>");
        context.WriteLine("<p><a href=\"#top\">Back to the top</a></p>");
    }
    // Groups have no global name, as their members appear directly on entities and participants,
    // so the class name serves as the heading.
    for (const TypeInfo* group : GroupClasses(creator)) {
        context.WriteLine(fmt::format("<h3>Property group {}</h3>", group->Name()));
        context.WriteLine("<table class=\"group\">");
        context.WriteLine("<tr><th>Member</th><th>Description</th></tr>");
        WriteMembers(context, *group);
        context.WriteLine("</table>");
        context.WriteLine("<p><a href=\"#top\">Back to the top</a></p>");
    }

    context.WriteLine("<h2>Problems</h2>");
    context.WriteLine("");
    for (std::string_view line : ClassReferenceDocDetail::ClassReferenceClosingA) context.WriteLine(line);
    // Only the part of the title before the first hyphen is used here, whereas the introduction
    // gives the title in full.
    context.WriteLine(
        fmt::format("<p>Questions about the maps of {} belong with its own content.</p>", TitlePart(title)));
    context.WriteLine("");
    for (std::string_view line : ClassReferenceDocDetail::ClassReferenceClosingB) context.WriteLine(line);
    context.WriteLine("");
    // This block has to come last, because it closes the document.
    for (std::string_view line : ClassReferenceDocDetail::ClassReferenceClosingC) context.WriteLine(line);
    return 0;
}

} // namespace Veltor::Common
