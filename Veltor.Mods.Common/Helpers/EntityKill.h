#pragma once

// Killing an entity outright on behalf of an attacker.

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// Through its health, ignoring damage modifiers, when it has one and still
// lives; otherwise its killed listeners hear of it and it is destroyed.
// Nothing for an entity that is dead or destroyed already.
void KillEntity(SimEntity& entity, SimEntity* attacker);

} // namespace Veltor::Common
