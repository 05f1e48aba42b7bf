/*
 * Reaches the world through the context's entity, which must be set.
 */
#include "Veltor.Game/Simulation/EntityInitContext.h"

#include "Veltor.Game/Simulation/SimEntity.h"

namespace Veltor {

SimulationWorld& EntityInitContext::World() const noexcept { return entity_->World(); }

} // namespace Veltor
