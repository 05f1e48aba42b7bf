#pragma once

// A component that checks its entity's action chain after a change to it
// (a queue that must resume once the entity goes idle), and the deferred
// call that runs the check later in the frame.

#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>
#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ActionChainWatcher {
public:
    virtual ~ActionChainWatcher() = default;
    virtual void CheckActionChain(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ActionChainWatcher>("ActionChainWatcher");
        return info;
    }
};

// Runs the watcher's check for the entity. The watcher is one of the
// entity's components; the entity is held weakly, and once it is gone the
// call does nothing.
std::function<void()> CheckActionChainTask(ActionChainWatcher& watcher, SimEntity& entity);

} // namespace Veltor::Common
