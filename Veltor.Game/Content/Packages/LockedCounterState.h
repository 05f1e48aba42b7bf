#pragma once

// The budget shared by a root package read context and every context derived
// from it: how deep packages may nest and how many entries and bytes may
// still be read. The counters are read and changed only under the budget's
// own lock, so derived contexts may be used from several threads.

#include <cstdint>
#include <mutex>

namespace Veltor {

class LockedCounterState {
public:
    // The three numbers are stored unchanged.
    LockedCounterState(int32_t maxDepth, int32_t entries, int64_t bytes)
        : maxDepth_(maxDepth), remainingEntries_(entries), remainingBytes_(bytes) {}
    LockedCounterState(const LockedCounterState&) = delete;
    LockedCounterState& operator=(const LockedCounterState&) = delete;

    int32_t MaxDepth() const noexcept { return maxDepth_; }
    int32_t RemainingEntries() const;
    int64_t RemainingBytes() const;

    // Admits one more nesting level and takes the entries and bytes from the
    // budget: PackageIoError code 1 when `depth` is above the maximum, code 2
    // when fewer entries or bytes are left than asked for. A refused request
    // leaves the budget as it was. Nothing is ever given back.
    void Reserve(int32_t depth, int32_t entries, int64_t bytes);

private:
    mutable std::mutex lock_;
    const int32_t maxDepth_;
    int32_t remainingEntries_;
    int64_t remainingBytes_;
};

} // namespace Veltor
