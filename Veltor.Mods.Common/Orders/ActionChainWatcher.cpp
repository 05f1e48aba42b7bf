/*
 * Wraps a component's follow-up in a task that can outlast the entity, checking the entity again
 * when it runs.
 */
#include "Veltor.Mods.Common/Orders/ActionChainWatcher.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

#include <memory>

namespace Veltor::Common {

void ActionChainWatcher::Tick(CommandFollowUp& component, SimEntity& entity) {
    // Holding the lock only proves that the object still exists; it may have been disposed or
    // destroyed between queueing and running.
    if (entity.Disposed() || entity.Destroyed()) return;
    component.FollowUp(entity);
}

std::function<void(SimulationWorld&)> CheckActionChainTask(CommandFollowUp& component, SimEntity& entity) {
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    // The component lives as long as the entity, which the lock keeps.
    return [component = &component, held](SimulationWorld&) {
        if (std::shared_ptr<SimEntity> self = held.lock()) ActionChainWatcher::Tick(*component, *self);
    };
}

} // namespace Veltor::Common
