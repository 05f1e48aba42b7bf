#pragma once

// Chooses the members of a class that enter the synchronisation hash (those
// its type description marks Synced) and makes one hash function for each.
// The world's hash combines them; this only prepares them per class. Each
// member hashes by the world hash's own rules (SyncHashFunctions): there is
// one rule set, so the XOR of a class's member functions is its object's
// SyncHashOf.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

// The hash function of one synced member: reads the member of an object of
// the prepared class and returns its int32 contribution.
class SyncMemberHash {
public:
    SyncMemberHash(const TypeInfo& type, const FieldInfo& field) noexcept : type_(&type), field_(&field) {}
    SyncMemberHash(const TypeInfo& type, const PropertyInfo& property) noexcept : type_(&type), property_(&property) {}

    // InvalidCastError when the object is not of the prepared class;
    // InvalidOperationError naming the type when the member's type has no
    // hash rule.
    int32_t operator()(const Object& object) const;
    const std::string& Name() const noexcept { return field_ != nullptr ? field_->Name() : property_->Name(); }

private:
    const TypeInfo* type_;
    const FieldInfo* field_ = nullptr;
    const PropertyInfo* property_ = nullptr;
};

class SyncMemberExpressions {
public:
    // Index for index the same members: hash function i belongs to name i.
    struct MemberList {
        std::vector<SyncMemberHash> HashFunctions;
        std::vector<std::string> Names;
    };

    // The synced fields of the class and its bases (the class's own first,
    // each in declaration order), followed by its synced getters in the
    // same order. Every field a description holds is an instance member, so
    // the marker alone decides.
    static MemberList Build(const TypeInfo& type);

    static bool IsSyncedField(const FieldInfo& field) noexcept { return field.IsSynced(); }
    static bool IsSyncedProperty(const PropertyInfo& property) noexcept { return property.IsSynced(); }
    static const std::string& FieldName(const FieldInfo& field) noexcept { return field.Name(); }
    static const std::string& PropertyName(const PropertyInfo& property) noexcept { return property.Name(); }
};

} // namespace Veltor
