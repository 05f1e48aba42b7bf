/*
 * Answers from one pointer comparison and a revoked flag that is never cleared, RequireValid by
 * raising and Check by returning a result; a holder made without a lease accepts null.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/SingleContentLease.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void SingleContentLease::RequireValid(const EntryHandle* lease) const {
    if (revoked_.load(std::memory_order_acquire) || !Owns(lease)) throw ObjectDisposedError("lease");
}

std::optional<StorageResult> SingleContentLease::Check(const EntryHandle* lease, int32_t) const {
    if (revoked_.load(std::memory_order_acquire) || !Owns(lease)) return StorageResult::Kind25Code15();
    return std::nullopt;
}

} // namespace Veltor::Yarv2
