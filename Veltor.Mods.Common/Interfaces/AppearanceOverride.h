#pragma once

// An owner override that also shows its entity as another kind (a unit
// disguised as an enemy's vehicle): while active, the entity looks like the
// shown kind as the apparent owner would draw it.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class AppearanceOverride : public OwnerOverride {
public:
    // The kind shown while the override is active; null for none.
    virtual const EntityDescriptor* ShownDescriptor() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AppearanceOverride>("AppearanceOverride");
        return info;
    }
};

} // namespace Veltor::Common
