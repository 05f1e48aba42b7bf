#pragma once

// Told when an entity is gone for good (its deferred removal, or the end of
// its world), while its components are still filed: a component that keeps
// entities itself (a target, which may be its own entity) lets them go, so
// that no entity holds itself alive through its own components.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class SimEntity;

class EntityReferenceHolder {
public:
    virtual ~EntityReferenceHolder() = default;
    virtual void ReleaseEntityReferences(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityReferenceHolder>("EntityReferenceHolder");
        return info;
    }
};

} // namespace Veltor
