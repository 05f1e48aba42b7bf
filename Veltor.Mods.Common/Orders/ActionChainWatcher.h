#pragma once

// The frame-end task that a command's follow-up queues: once every entity
// has ticked, the entity's follow-up component looks at the action chain the
// command left (the order lines refresh their display time from it). It
// runs on the commanding player's machine only and touches presentation
// state only.

#include <functional>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class CommandFollowUp;

class ActionChainWatcher {
public:
    // The component's follow-up for the entity; nothing once the entity is
    // disposed or destroyed.
    static void Tick(CommandFollowUp& component, SimEntity& entity);
};

// A task for SimulationWorld::AddFrameEndTask that runs ActionChainWatcher::
// Tick. The component is one of the entity's; the entity is held weakly,
// and once it is gone the task does nothing.
std::function<void(SimulationWorld&)> CheckActionChainTask(CommandFollowUp& component, SimEntity& entity);

} // namespace Veltor::Common
