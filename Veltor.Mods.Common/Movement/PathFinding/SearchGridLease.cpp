/*
 * Borrows grids from the pool and hands them back together, a null pool pointer marking a lease
 * that is disposed or moved from.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridLease.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

SearchGrid& SearchGridLease::Take() {
    if (pool_ == nullptr) throw ObjectDisposedError("SearchGridLease");
    taken_.push_back(pool_->Get());
    // The grid lives on the heap, so the reference stays good when the list grows.
    return *taken_.back();
}

void SearchGridLease::Dispose() {
    if (pool_ == nullptr) return;
    for (auto& grid : taken_) pool_->Return(std::move(grid));
    taken_.clear();
    pool_ = nullptr;
}

} // namespace Veltor::Common
