#pragma once

// The flying mover's side of a landing: the action that brings the entity
// down, onto the target or where it is (no target).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {
class CommandTarget;
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class LandingActionSource {
public:
    virtual ~LandingActionSource() = default;
    virtual std::shared_ptr<EntityAction> CreateLandingAction(SimEntity& entity, const CommandTarget& target) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LandingActionSource>("LandingActionSource");
        return info;
    }
};

} // namespace Veltor::Common
