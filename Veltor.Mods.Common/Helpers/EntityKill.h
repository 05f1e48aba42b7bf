#pragma once

// Killing an entity outright on behalf of an attacker.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// Through its health, ignoring damage modifiers, when it has one and still
// lives; otherwise its killed listeners hear of it and it is destroyed.
// Nothing for an entity that is dead or destroyed already. The kinds are
// those of the killing blow.
void KillEntity(SimEntity& entity, SimEntity* attacker, DamageKindSet kinds = {});

} // namespace Veltor::Common
