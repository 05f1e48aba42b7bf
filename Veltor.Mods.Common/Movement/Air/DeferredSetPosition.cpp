/*
 * Checks its two pointers when run, not when built, then hands the stored coordinates to the mover
 * as one position.
 */
#include "Veltor.Mods.Common/Movement/Air/DeferredSetPosition.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

namespace Veltor::Common {

void DeferredSetPosition::operator()() const {
    if (Mover == nullptr || Entity == nullptr) throw NullReferenceError("The deferred placement has no flyer.");
    Mover->SetPosition(*Entity, Int3Position(X, Y, Height));
}

} // namespace Veltor::Common
