/*
 * Describes the binding base classes to the type system and makes a global table answer for its
 * own members. Bind takes the table's published name from its class marker, then registers the
 * table as the single instance whose members scripts see. The two text methods supply the wording
 * for the lookup and duplicate errors.
 */
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

const TypeInfo& EntityScriptProperties::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntityScriptProperties>("EntityScriptProperties");
    return info;
}

const TypeInfo& ParticipantScriptProperties::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantScriptProperties>("ParticipantScriptProperties");
    return info;
}

const TypeInfo& ScriptGlobalTable::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScriptGlobalTable>("ScriptGlobalTable");
    return info;
}

void ScriptGlobalTable::Bind() {
    std::vector<const ScriptGlobalNameMarker*> names = Type().MarkersOf<ScriptGlobalNameMarker>();
    // No marker and two markers are refused alike, before the name or the member table changes.
    if (names.size() != 1)
        throw InvalidOperationError(
            fmt::format("The script global table '{}' must carry exactly one global name.", Type().Name()));
    // Set before the members are registered, because a duplicate found there is reported through
    // DuplicateMemberText, which prints this name.
    globalName_ = names.front()->Name;
    // The members refer to the table without owning it: its owner (the
    // context) outlives the script functions made from them.
    std::shared_ptr<Object> instances[] = {std::shared_ptr<Object>(std::shared_ptr<Object>(), this)};
    RegisterMembers(instances);
}

std::string ScriptGlobalTable::MissingMemberText(std::string_view name) const {
    return fmt::format("The table {} has no member '{}'.", globalName_, name);
}

std::string ScriptGlobalTable::DuplicateMemberText(std::string_view name) const {
    return fmt::format("The table {} has two members named '{}'.", globalName_, name);
}

} // namespace Veltor
