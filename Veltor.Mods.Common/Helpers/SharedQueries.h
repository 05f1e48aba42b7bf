#pragma once

// Small entity queries the rules share. The sequences are lazy: each entity
// is tested when the walk reaches it; the participant and its world must
// outlive the walk.

#include "Veltor.Game/Support/Collections/Generator.h"

#include <span>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

// The participant's positioned entities in the world whose descriptor name
// is exactly the name (case counts), in ID order.
Generator<SimEntity*> OwnedEntitiesNamed(const ParticipantObject& participant, std::string name);
// The entities of the list that are not dead, in its order.
Generator<SimEntity*> LivingEntities(std::span<SimEntity* const> entities);

} // namespace Veltor::Common
