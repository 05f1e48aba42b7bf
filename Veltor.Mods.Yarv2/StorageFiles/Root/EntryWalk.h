#pragma once

// Collects the entries of a walk source under fixed bounds: at most 24
// levels deep, 100000 entries and 32 GiB in all, within the options'
// timeout. The walk keeps its own count of what it collected and succeeds
// only when the source's end, the tracker and that count agree, so a
// source that skips, repeats or misreports an entry fails the walk.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/WalkResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/WalkSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

template <class T>
class StoreTask;

struct WalkOptions {
    std::chrono::nanoseconds Timeout = std::chrono::minutes(5);
};

class EntryWalk {
public:
    static constexpr int32_t MaxDepth = 24;
    static constexpr int32_t MaxEntries = 100'000;
    static constexpr int64_t MaxTotalSize = 32LL * 1024 * 1024 * 1024;

    // Runs the walk on a thread of its own. The task faults with
    // ArgumentNullError for a missing source or clock (in that order), with
    // OperationCanceledError for a cancelled token, and with any error the
    // walk does not turn into a failed result. The token must outlive the
    // task.
    static std::shared_ptr<StoreTask<WalkResult>> CollectAsync(std::shared_ptr<WalkEntrySource> source,
                                                               std::shared_ptr<const StorageClock> clock,
                                                               const CancellationSource* token,
                                                               WalkOptions options = {});
    // The walk itself, on the calling thread.
    static WalkResult Collect(WalkEntrySource* source, const std::shared_ptr<const StorageClock>& clock,
                              const CancellationSource* token, const WalkOptions& options);
};

} // namespace Veltor::Yarv2
