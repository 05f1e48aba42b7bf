#pragma once

// The store's clock in a running program: the monotonic timestamp in
// nanoseconds, which no change of the wall clock moves.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"

#include <memory>

namespace Veltor::Yarv2 {

class SteadyStorageClock final : public StorageClock {
public:
    // The one clock of the process, so that every deadline made with it
    // belongs to every budget and store that uses it.
    static const std::shared_ptr<const SteadyStorageClock>& Shared();

    int64_t Now() const override;
    std::chrono::nanoseconds Elapsed(int64_t start, int64_t end) const override;
};

} // namespace Veltor::Yarv2
