/*
 * Prints the script reference in one pass, straight to the utility's output. Run writes the title,
 * the introduction and the global tables itself, then hands the entity and the participant
 * property groups to WriteGroupTables. A global table class becomes one table, while property
 * groups are first pooled by category, so one table can mix members of several classes. In both
 * cases names come from ScriptApiDocuments, descriptions from ScriptApiDocHelpers, and
 * replacements from markers on the class that declares the member. Lines are written as they are
 * made, so an exception leaves a partial document behind.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiReferenceCommand.h"

#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptApiText.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptMemberBinding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocHelpers.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocuments.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/DocumentVersion.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>

namespace Veltor::Common {

namespace {

// Printed as it stands after the title. The empty first and last lines are part of the layout:
// they set the text off from the title above and from the next heading below.
constexpr std::string_view ReferenceIntroduction[] = {
    "",
    "This reference lists what the map scripts of a match can reach: the global tables,",
    "and the members that the engine adds to entities and participants.",
    "",
    "Each table names a member with its signature as scripts see it, and describes it.",
    "Members struck through are kept for older scripts; their description names what to use instead.",
    "",
    "A map loads its scripts from the files its rules name, in the order they are given.",
    "",
    "Global tables are reached by their names, as in `Camera.Position`.",
    "Entity and participant members are reached on the values the tables give, as in `unit.Owner`.",
    "Some members apply only to entities that have the named components;",
    "on other entities they are not there at all.",
    "Scripts run on every client of the match, in the same order,",
    "so that every client computes the same world.",
    "",
    "Mistakes in a script end the match with the script's error message.",
    "",
};

constexpr std::string_view ReferenceTableHeader = "| Member | Description |";
// Must directly follow the header line and have the same number of columns, or the markup is not
// read as a table.
constexpr std::string_view ReferenceTableRule = "|---|---|";
constexpr std::string_view ReferenceRowOpener = "| ";
constexpr std::string_view ReferenceCellSeparator = " | ";
constexpr std::string_view ReferenceRowEnd = " |";
constexpr std::string_view ReferenceNameMark = "~~";
// This and the closer below are ReferenceRowOpener and ReferenceCellSeparator already joined with
// ReferenceNameMark. Group tables use the joined forms and global tables the single pieces, so a
// change to one has to be made in both for the rows to look alike.
constexpr std::string_view ReferenceMarkedRowOpener = "| ~~";
constexpr std::string_view ReferenceMarkedRowCloser = "~~ | ";
constexpr std::string_view ReferenceDeprecatedText = "**Deprecated.**";
constexpr std::string_view ReferenceDescriptionOpener = " ";
constexpr std::string_view ReferenceReplacementLead = " Replaced by: ";

std::string ReferenceSignatureOf(const ScriptMemberBinding::Member& member) {
    // The conditional picks the DescribeMember overload for a method or for a property; as in
    // MemberName, a null Method means that Property is set.
    return member.Method != nullptr ? ScriptApiText::DescribeMember(*member.Method)
                                    : ScriptApiText::DescribeMember(*member.Property);
}

// Returns the first marker for the member, or null when it has no replacement. Callers use the
// null test to decide whether to strike the name through.
const ScriptReplacementMarker* ReferenceReplacementOf(const TypeInfo& type, std::string_view member) {
    for (const ScriptReplacementMarker* marker : type.MarkersOf<ScriptReplacementMarker>())
        if (marker->Member == member) return marker;
    return nullptr;
}

// The text returned is the key that rows are pooled under: groups with the same category text, or
// with no marker at all, end up in one table. Only the first marker counts.
std::string ReferenceCategoryOf(const TypeInfo& group) {
    std::vector<const ScriptCategoryMarker*> markers = group.MarkersOf<ScriptCategoryMarker>();
    return markers.empty() ? std::string(ScriptApiReferenceCommand::DefaultCategory) : markers.front()->Text;
}

void ReferenceWriteTableOpening(const UtilityContext& output, std::string_view heading) {
    // This blank line ends whatever came before, such as the last row of the previous table, which
    // writes none after itself.
    output.WriteLine("");
    output.WriteLine(fmt::format("### {}", heading));
    output.WriteLine("");
    output.WriteLine(ReferenceTableHeader);
    output.WriteLine(ReferenceTableRule);
}

// One table line before it is formatted. Group is kept because the markers for description,
// deprecation and replacement sit on the declaring class, and a category can hold members of
// several classes. The pointer is not owned.
struct ReferenceRow {
    const TypeInfo* Group;
    ScriptMemberBinding::Member Member;
    std::vector<std::string> Required;
};

} // namespace

// Accepts any arguments, even none, since the version is optional; Run passes them on to
// DocumentVersion.
bool ScriptApiReferenceCommand::ValidateArguments(std::span<const std::string>) const { return true; }

void ScriptApiReferenceCommand::WriteGroupTables(const UtilityContext& output,
                                                 std::span<const TypeInfo* const> groups) {
    // The map keeps its keys sorted, so categories are printed in alphabetical order whatever
    // order the groups come in. A category is created only when a member is added, so a group
    // without members causes no empty table.
    std::map<std::string, std::vector<ReferenceRow>> categories;
    for (const TypeInfo* group : groups) {
        // The requirement belongs to the group, so it is fetched once and copied into the row of
        // each of its members.
        const std::vector<std::string> required = ScriptContext::RequiredComponentNames(*group);
        for (const ScriptMemberBinding::Member& member : ScriptMemberBinding::MembersOf(*group))
            categories[ReferenceCategoryOf(*group)].push_back({group, member, required});
    }
    for (auto& [category, rows] : categories) {
        ReferenceWriteTableOpening(output, category);
        // Sorting waits until a category is complete, as its rows may come from several groups.
        // Equal names keep the order of their groups, which the stable sort guarantees.
        std::stable_sort(rows.begin(), rows.end(), [](const ReferenceRow& a, const ReferenceRow& b) {
            return ScriptApiDocuments::MemberName(a.Member) < ScriptApiDocuments::MemberName(b.Member);
        });
        for (const ReferenceRow& row : rows) {
            const std::string& name = ScriptApiDocuments::MemberName(row.Member);
            const ScriptReplacementMarker* replacement = ReferenceReplacementOf(*row.Group, name);
            std::string line = replacement != nullptr
                                   ? fmt::format("{}{}{}", ReferenceMarkedRowOpener, ReferenceSignatureOf(row.Member),
                                                 ReferenceMarkedRowCloser)
                                   : fmt::format("{}{}{}", ReferenceRowOpener, ReferenceSignatureOf(row.Member),
                                                 ReferenceCellSeparator);
            // Deprecation and replacement are separate markers: a member can have this text
            // without being struck through, and the other way round.
            if (ScriptApiDocHelpers::IsDeprecated(*row.Group, name)) line += ReferenceDeprecatedText;
            line += ReferenceDescriptionOpener;
            const std::vector<std::string> description = ScriptApiDocHelpers::Description(*row.Group, name);
            if (!description.empty()) line += fmt::format("{}", fmt::join(description, LineJoiner));
            // The joiner is added only between two parts that both exist. Description lines A and
            // B with a requirement R give A, B and R with a LineJoiner between neighbours; a
            // requirement alone gets no joiner before it.
            if (!description.empty() && !row.Required.empty()) line += LineJoiner;
            if (!row.Required.empty()) line += ScriptApiDocHelpers::RequirementText(row.Required);
            if (replacement != nullptr)
                line += fmt::format("{}{}{}", ReferenceReplacementLead, replacement->Text, ReferenceCellSeparator);
            line += ReferenceRowEnd;
            output.WriteLine(line);
        }
    }
}

int ScriptApiReferenceCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    // Publishing stays ahead of DocumentVersion and of the type queries on the creator, as both
    // work on what the context holds by then.
    context.Publish();
    const std::string version = DocumentVersion(context, arguments);
    context.WriteLine(fmt::format("# Map script reference ({})", version));
    for (std::string_view line : ReferenceIntroduction) context.WriteLine(line);

    const ObjectCreator& creator = context.Creator();
    context.WriteLine("## Global tables");
    for (const TypeInfo* table : ScriptApiDocuments::GlobalTableClasses(creator)) {
        // Fetched before the table opening is written, so a class without a name marker throws
        // without leaving a heading for itself.
        const std::string tableName = ScriptApiDocuments::TableName(*table);
        ReferenceWriteTableOpening(context, tableName);
        std::vector<ScriptMemberBinding::Member> members = ScriptApiDocuments::SortedMembers(*table);
        for (const ScriptMemberBinding::Member& member : members) {
            const std::string& name = ScriptApiDocuments::MemberName(member);
            const ScriptReplacementMarker* replacement = ReferenceReplacementOf(*table, name);
            std::string nameCell = ReferenceSignatureOf(member);
            if (replacement != nullptr)
                nameCell = fmt::format("{}{}{}", ReferenceNameMark, nameCell, ReferenceNameMark);
            // The join only refers to the vector that Description returns. That temporary lives
            // until the end of this full expression, so the join has to be formatted here and not
            // stored for later. An empty description gives an empty cell.
            std::string descriptionCell =
                fmt::format("{}", fmt::join(ScriptApiDocHelpers::Description(*table, name), LineJoiner));
            if (replacement != nullptr)
                descriptionCell +=
                    fmt::format("{}{}{}", ReferenceReplacementLead, replacement->Text, ReferenceCellSeparator);
            context.WriteLine(fmt::format("{}{}{}{}{}", ReferenceRowOpener, nameCell, ReferenceCellSeparator,
                                          descriptionCell, ReferenceRowEnd));
        }
    }
    context.WriteLine("");
    context.WriteLine("## Entity members");
    // WriteGroupTables takes a span and so only borrows this list, which has to last just for the
    // call.
    WriteGroupTables(context, creator.GetTypesAssignableTo(EntityScriptProperties::StaticType()));
    context.WriteLine("");
    context.WriteLine("## Participant members");
    WriteGroupTables(context, creator.GetTypesAssignableTo(ParticipantScriptProperties::StaticType()));
    // Failures leave as exceptions, so reaching this line means the whole document was written.
    return 0;
}

} // namespace Veltor::Common
