/*
 * The action stays interruptible after the call, since its earlier setting is not restored.
 */
#include "Veltor.Mods.Common/Movement/CancelUninterruptible.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

void CancelUninterruptible(SimEntity& entity, EntityAction& action) {
    action.SetInterruptible(true);
    action.Cancel(entity, false);
}

} // namespace Veltor::Common
