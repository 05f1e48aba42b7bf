/*
 * Builds a closure whose locked entity pointer keeps the entity, and with it the component behind
 * the bare watcher pointer, alive during the check.
 */
#include "Veltor.Mods.Common/Components/ActionChainWatcher.h"

#include "Veltor.Game/Simulation/SimEntity.h"

namespace Veltor::Common {

std::function<void()> CheckActionChainTask(ActionChainWatcher& watcher, SimEntity& entity) {
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    return [watcher = &watcher, held] {
        if (std::shared_ptr<SimEntity> self = held.lock()) watcher->CheckActionChain(*self);
    };
}

} // namespace Veltor::Common
