#pragma once

// The entity's component that knows when its weapons have run dry and where
// they are filled up again. An attack that keeps its own targets asks it
// before each approach and, when a mount needs it, hands the entity over to
// a trip to the host it names.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class WeaponMount;

class AttackResupplySource {
public:
    virtual ~AttackResupplySource() = default;
    virtual bool NeedsResupply(const SimEntity& entity, const WeaponMount& mount) const = 0;
    // Null when no host will serve the entity now.
    virtual SimEntity* ChooseResupplyHost(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AttackResupplySource>("AttackResupplySource");
        return info;
    }
};

} // namespace Veltor::Common
