#pragma once

// The inner move of an action that first brings an entity within range of
// an entity target (a harvester taking its load to a refinery): a callback
// that asks the mover for the move when the action starts, so the move is
// planned from where the entity then stands.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <functional>
#include <memory>

namespace Veltor {
class CommandTarget;
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class EntityMover;

// Up to `range` of the target (from zero), drawing the target line in
// `lineColour`. The target is copied. The mover is one of the entity's
// components; the entity is held weakly, and once it is gone the request
// gives null.
std::function<std::shared_ptr<EntityAction>()> MoveWithinRangeRequest(SimEntity& entity, EntityMover& mover,
                                                                      const CommandTarget& target, WorldLength range,
                                                                      ArgbColor lineColour);

} // namespace Veltor::Common
