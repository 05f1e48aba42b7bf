/*
 * Raises the same error whether the lease was revoked or is not this owner's.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/SingleLeaseOwner.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void SingleLeaseOwner::RequireValid(const StorageLease& lease) const {
    if (revoked_.load(std::memory_order_acquire) || !Owns(lease))
        throw InvalidOperationError("The lease no longer holds.");
}

} // namespace Veltor::Yarv2
