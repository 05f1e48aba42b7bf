#pragma once

// What the components of a dead entity may add to the remains it leaves:
// further creation values for the new entity, and another kind to create
// in place of the configured one.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>
#include <string>

namespace Veltor {
class SimEntity;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

// Called with the dead entity and the creation values gathered so far; may
// add values or replace them.
class RemainsInitModifier {
public:
    virtual ~RemainsInitModifier() = default;
    virtual void ModifyRemainsInits(SimEntity& entity, TypeIndexedSet& inits) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RemainsInitModifier>("RemainsInitModifier");
        return info;
    }
};

// The kind to leave instead of the configured one, or none.
class RemainsReplacement {
public:
    virtual ~RemainsReplacement() = default;
    virtual std::optional<std::string> RemainsReplacementName(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RemainsReplacement>("RemainsReplacement");
        return info;
    }
};

} // namespace Veltor::Common
