#pragma once

// Cancels an action for its entity even where the action would refuse to be
// interrupted: it is made interruptible first.

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

void CancelUninterruptible(SimEntity& entity, EntityAction& action);

} // namespace Veltor::Common
