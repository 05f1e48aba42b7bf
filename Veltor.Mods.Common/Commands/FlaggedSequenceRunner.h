#pragma once

// Plays its entity's configured sequence (an animation of the step, the
// build-up played backwards before a sale) while holding its flag, and
// calls the completion once the sequence is done.

#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>
#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class FlaggedSequenceRunner {
public:
    virtual ~FlaggedSequenceRunner() = default;
    virtual void Start(SimEntity& entity, std::function<void()> completion) = 0;
    // Runs the sequence, then queues the action on the entity (behind its
    // current actions when queued, else in their place); nothing is queued
    // once the entity is gone or disposed.
    void StartFor(SimEntity& entity, std::shared_ptr<EntityAction> action, bool queued = false);

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FlaggedSequenceRunner>("FlaggedSequenceRunner");
        return info;
    }
};

} // namespace Veltor::Common
