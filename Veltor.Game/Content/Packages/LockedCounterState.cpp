/*
 * Keeps one shared read budget behind a mutex: Reserve tests and takes in a single locked step, so
 * two threads cannot both spend the same remainder.
 */
#include "Veltor.Game/Content/Packages/LockedCounterState.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

int32_t LockedCounterState::RemainingEntries() const {
    std::lock_guard guard(lock_);
    return remainingEntries_;
}

int64_t LockedCounterState::RemainingBytes() const {
    std::lock_guard guard(lock_);
    return remainingBytes_;
}

void LockedCounterState::Reserve(int32_t depth, int32_t entries, int64_t bytes) {
    std::lock_guard guard(lock_);
    if (depth > maxDepth_)
        throw PackageIoError(fmt::format("Packages nest {} levels deep; at most {} are allowed.", depth, maxDepth_), 1);
    // Both amounts are tested before either is taken. With 5 entries and 100 bytes left, asking
    // for 3 and 200 raises code 2 and leaves 5 and 100.
    if (remainingEntries_ < entries || remainingBytes_ < bytes)
        throw PackageIoError(fmt::format("The read budget is exhausted: {} entries and {} bytes were asked for, "
                                         "{} entries and {} bytes are left.",
                                         entries, bytes, remainingEntries_, remainingBytes_),
                             2);
    remainingEntries_ -= entries;
    remainingBytes_ -= bytes;
}

} // namespace Veltor
