#pragma once

// The component that knows what its entity does when it has nothing to do:
// asked for an action by whoever finds the entity idle and wants it busy
// again (a passenger that has just been taken into a transport). An entity
// has at most one.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {

class EntityAction;
class SimEntity;

class IdleBehaviourProvider {
public:
    virtual ~IdleBehaviourProvider() = default;
    // Null when the entity is to stay idle.
    virtual std::shared_ptr<EntityAction> IdleAction(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IdleBehaviourProvider>("IdleBehaviourProvider");
        return info;
    }
};

} // namespace Veltor
