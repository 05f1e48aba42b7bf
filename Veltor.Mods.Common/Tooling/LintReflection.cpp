/*
 * Implements the non-template steps the lint queries use: finding marked members along a type's
 * base chain, comparing that with the type's kind, matching names and reading field values. Null
 * pointers passed to FlagOf, ValueOf or MemberValues all end in ThrowNull.
 */
#include "Veltor.Mods.Common/Tooling/LintReflection.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

namespace Veltor::Common {

bool LintReflection::DeclaresMarkerMembers(const TypeInfo& type) {
    for (const TypeInfo& t : type.BaseChain()) {
        for (const FieldInfo& field : t.Fields())
            if (HasMarkerAttribute(field)) return true;
        for (const PropertyInfo& property : t.Properties())
            if (HasMarkerAttribute(property)) return true;
    }
    return false;
}

// Types where kind and marks agree, both present or both absent, pass silently. Marks inherited
// from a base count, so a derived class need not mark a member of its own.
void LintReflection::CheckMarkedMembers(std::span<const TypeInfo* const> types, const ErrorCallback& error) {
    const TypeInfo& kind = SyncedComponent::StaticType();
    for (const TypeInfo* type : types) {
        const bool ofKind = type->Is(kind);
        const bool marked = DeclaresMarkerMembers(*type);
        if (ofKind && !marked)
            error(fmt::format("{} implements {} but marks no member Synced.", type->Name(), kind.Name()));
        else if (marked && !ofKind)
            error(fmt::format("{} marks members Synced but does not implement {}.", type->Name(), kind.Name()));
    }
}

bool LintReflection::FlagOf(const FieldOptions* options) { return NotNull(options).Required; }

std::vector<std::string> LintReflection::NewNameList(std::string_view) { return {}; }

// The name is lowered once here, so each later call only has to lower the text it is given.
LintReflection::NameMatches::NameMatches(std::string_view name) : lowered_(ToLowerInvariant(name)) {}

bool LintReflection::NameMatches::operator()(std::string_view text) const { return ToLowerInvariant(text) == lowered_; }

// The result points into the owner and copies nothing, so it is usable only while the owner lives.
LintReflection::MemberValue LintReflection::ValueOf::operator()(const FieldInfo* member) const {
    const FieldInfo& field = NotNull(member);
    return {&field, field.Address(*owner_)};
}

// The key is copied, but the owner is held by address and must outlive the sequence. Iterators
// point at the sequence itself, so it must stay in place while they are used.
LintReflection::MemberValueSequence LintReflection::MemberValues(std::string_view key, const Object* owner) {
    return MemberValueSequence(std::string(key), NotNull(owner));
}

void LintReflection::ThrowNull() { throw NullReferenceError("The lint step was given no object."); }

} // namespace Veltor::Common
