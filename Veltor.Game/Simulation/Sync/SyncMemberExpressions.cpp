/*
 * Makes one hash function per marked member of a class and runs it on an object, leaving the hash
 * rules to SyncHashFunctions.
 */
#include "Veltor.Game/Simulation/Sync/SyncMemberExpressions.h"

#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

int32_t SyncMemberHash::operator()(const Object& object) const {
    if (!object.Type().Is(*type_))
        throw InvalidCastError(
            fmt::format("An object of type '{}' cannot be hashed as '{}'.", object.Type().Name(), type_->Name()));
    // Each constructor sets just one of the two pointers, so a null field_ means property_ is set.
    return field_ != nullptr ? SyncHashFunctions::HashField(*field_, object)
                             : SyncHashFunctions::HashProperty(*property_, object);
}

SyncMemberExpressions::MemberList SyncMemberExpressions::Build(const TypeInfo& type) {
    MemberList list;
    for (const FieldInfo* f : type.AllFields()) {
        if (!IsSyncedField(*f)) continue;
        // Both lists grow together after the marker test: if the second of three fields is
        // unmarked, the third lands at index 1 in each.
        list.HashFunctions.emplace_back(type, *f);
        list.Names.push_back(FieldName(*f));
    }
    for (const PropertyInfo* p : type.AllProperties()) {
        if (!IsSyncedProperty(*p)) continue;
        list.HashFunctions.emplace_back(type, *p);
        list.Names.push_back(PropertyName(*p));
    }
    return list;
}

} // namespace Veltor
