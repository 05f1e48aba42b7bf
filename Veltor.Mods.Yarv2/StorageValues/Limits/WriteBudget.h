#pragma once

// Admits the items a writer emits, one after another, inside fixed limits:
// an item is begun, then committed with the same size and length, before
// the next one begins. The first violation is recorded for good and every
// later call answers it, so a writer that ignores one failure cannot go on
// writing. Serves one writer and takes no lock.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class WriteBudget {
public:
    // ArgumentOutOfRangeError for a negative limit (in this order), then
    // ArgumentNullError for an absent clock. A deadline of another clock
    // makes a budget that starts failed with (Kind25, Code15).
    WriteBudget(int32_t maxItemSize, int32_t maxItems, int64_t maxTotal, std::shared_ptr<const StorageClock> clock,
                Deadline deadline);

    // The recorded failure, or the deadline: past it records
    // (DeadlineExpired, Expired), a clock running backwards
    // (SequenceLimit, Code12).
    StorageOutcome CheckUsable();
    // Whether an item of this size could begin; changes nothing unless it
    // fails. ArgumentOutOfRangeError for a negative size.
    StorageOutcome CanBegin(int32_t size);
    StorageOutcome Begin(int32_t size, std::optional<int64_t> length);
    // Commits the pending item, given with the size and length it began with.
    StorageOutcome Commit(int32_t size, std::optional<int64_t> length);
    // Succeeds when every begun item is committed.
    StorageOutcome Finish();
    // Records (kind, code) unless a failure is already recorded, and
    // answers the recorded one.
    StorageOutcome Fail(ResultKind kind, ResultCode code);

    const std::optional<StorageResult>& Failure() const noexcept { return failure_; }
    int32_t Begun() const noexcept { return begun_; }
    int64_t TotalLength() const noexcept { return totalLength_; }
    int32_t Committed() const noexcept { return committed_; }
    bool Pending() const noexcept { return pending_; }

private:
    std::shared_ptr<const StorageClock> clock_;
    Deadline deadline_;
    std::optional<StorageResult> failure_;
    int32_t maxItemSize_;
    int32_t maxItems_;
    int64_t maxTotal_;
    int32_t committed_ = 0;
    bool pending_ = false;
    int32_t pendingSize_ = 0;
    std::optional<int64_t> pendingLength_;
    int32_t begun_ = 0;
    int64_t totalLength_ = 0;
};

} // namespace Veltor::Yarv2
