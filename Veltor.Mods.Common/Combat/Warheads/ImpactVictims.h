#pragma once

// Whom the state-changing warheads reach at a target.

#include "Veltor.Game/Primitives/WorldLength.h"

#include <vector>

namespace Veltor {
class CommandTarget;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

// By the target's kind: an entity target gives its entity; any other kind
// (none included) the entities within range of the target's centre.
std::vector<SimEntity*> VictimsByKind(SimulationWorld& world, const CommandTarget& target, WorldLength range);
// By the range: with a zero range, the target's entity when it holds one;
// otherwise the entities within range of the target's centre.
std::vector<SimEntity*> VictimsByRange(SimulationWorld& world, const CommandTarget& target, WorldLength range);

} // namespace Veltor::Common
