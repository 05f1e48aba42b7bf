#pragma once

// A component of an occupant that makes the action it starts with when its
// host puts it out alive (see OccupantSlot); the slot runs it before
// whatever the occupant was doing.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Yarv2 {

class OccupantEjectActionFactory {
public:
    virtual ~OccupantEjectActionFactory() = default;
    // Null for none.
    virtual std::shared_ptr<EntityAction> CreateEjectAction(SimEntity& occupant) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<OccupantEjectActionFactory>("OccupantEjectActionFactory");
        return info;
    }
};

} // namespace Veltor::Yarv2
