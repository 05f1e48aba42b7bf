#pragma once

// A component that plays its entity's build-up backwards before another
// component acts on the entity (a sale, a change of form), and lets the act
// go on only once the sequence has ended: Start calls `done` then, StartFor
// queues the action then. The flagged sequence runner implements it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class PreActionSequence {
public:
    using Callback = std::function<void()>;

    virtual ~PreActionSequence() = default;
    virtual void Start(SimEntity& entity, Callback done) = 0;
    virtual void StartFor(SimEntity& entity, std::shared_ptr<EntityAction> action, bool queued = false) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PreActionSequence>("PreActionSequence");
        return info;
    }
};

} // namespace Veltor::Common
