/*
 * Goes through the new entity, so the context stores no world.
 */
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor {

SimulationWorld& EntityInitContext::World() const noexcept { return entity_->World(); }

} // namespace Veltor
