/*
 * Removes the entity from the world and then cancels its remaining actions.
 */
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

const TypeInfo& DisposeEntityAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DisposeEntityAction>("DisposeEntityAction").Base<EntityAction>();
    return info;
}

bool DisposeEntityAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    // An entity already out of the world skips the removal but still loses its queue.
    if (entity.InWorld()) entity.World().RemoveEntity(entity);
    // Otherwise followers could still run for the removed entity.
    Cancel(entity, false);
    return true;
}

} // namespace Veltor::Common
