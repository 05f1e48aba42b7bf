/*
 * Finds the global table classes and the members scripts see, and puts both in name order for the
 * documents to print. MemberName hides whether a member is a method or a property and is also the
 * key that SortedMembers sorts by.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDocuments.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

std::vector<const TypeInfo*> ScriptApiDocuments::GlobalTableClasses(const ObjectCreator& creator) {
    std::vector<const TypeInfo*> tables = creator.GetTypesAssignableTo(ScriptGlobalTable::StaticType());
    // The key is the class name, not the script name that TableName returns, so headings made from
    // TableName need not come out in alphabetical order.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
    return tables;
}

std::string ScriptApiDocuments::TableName(const TypeInfo& table) {
    // The first marker names the table; further ones are ignored.
    std::vector<const ScriptGlobalNameMarker*> markers = table.MarkersOf<ScriptGlobalNameMarker>();
    if (markers.empty())
        throw InvalidOperationError(
            fmt::format("The global table class {} has no ScriptGlobalNameMarker naming it.", table.Name()));
    return markers.front()->Name;
}

const std::string& ScriptApiDocuments::MemberName(const ScriptMemberBinding::Member& member) {
    // Property is read without a check, so a member without a method must have its property set.
    return member.Method != nullptr ? member.Method->Name() : member.Property->Name();
}

std::vector<ScriptMemberBinding::Member> ScriptApiDocuments::SortedMembers(const TypeInfo& type) {
    std::vector<ScriptMemberBinding::Member> members = ScriptMemberBinding::MembersOf(type);
    // Plain string order is case-sensitive: "Zoom" comes before "area". Members with equal names
    // keep the order MembersOf gave them.
    std::stable_sort(members.begin(), members.end(),
                     [](const ScriptMemberBinding::Member& a, const ScriptMemberBinding::Member& b) {
                         return MemberName(a) < MemberName(b);
                     });
    return members;
}

} // namespace Veltor::Common
