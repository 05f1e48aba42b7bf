/*
 * Compares the calling thread with the recorded owner and throws on a mismatch, leaving the owner
 * as it was.
 */
#include "Veltor.Platforms.Default/OwnerThreadGuard.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Platforms {

void OwnerThreadGuard::CheckThread() const {
    if (!IsOwnerThread())
        throw InvalidOperationError("This object belongs to another thread and cannot be used from this one.");
}

} // namespace Veltor::Platforms
