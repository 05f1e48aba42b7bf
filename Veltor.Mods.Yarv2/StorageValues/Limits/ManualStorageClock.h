#pragma once

// A clock that moves only when told to, for tests and tools that must
// reach a deadline exactly. One tick is one nanosecond.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Veltor::Yarv2 {

class ManualStorageClock final : public StorageClock {
public:
    // ArgumentOutOfRangeError for a negative start.
    explicit ManualStorageClock(int64_t now = 0);

    int64_t Now() const override { return now_.load(std::memory_order_acquire); }
    std::chrono::nanoseconds Elapsed(int64_t start, int64_t end) const override;

    // Moves the clock to a timestamp, backwards too (a clock that runs
    // backwards is what the deadline must refuse); negative is refused.
    void Set(int64_t now);
    // OverflowError past the largest timestamp.
    void Advance(std::chrono::nanoseconds by);

private:
    std::atomic<int64_t> now_;
};

} // namespace Veltor::Yarv2
