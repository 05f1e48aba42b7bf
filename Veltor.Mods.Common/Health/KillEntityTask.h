#pragma once

// The end-of-frame kill that a health threshold queues: the entity dies
// crediting the killer, with the damage kinds of the blow that crossed the
// threshold. An entity already dead by then is left alone; a killer gone
// from the world by then is not credited.

#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <functional>
#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

std::function<void(SimulationWorld&)> KillEntityTask(SimEntity& entity, SimEntity* killer, const DamageEvent& event);

} // namespace Veltor::Common
