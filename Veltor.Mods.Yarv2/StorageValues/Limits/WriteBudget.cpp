/*
 * Holds a writer to a sequence of begin, commit and finish while counting items and total length
 * against fixed limits. Each step answers a recorded failure first, then reads the deadline
 * through CheckUsable, and only then tests its own rule. Violations go through Fail, which sets
 * the state that later steps return.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/WriteBudget.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor::Yarv2 {

namespace {

template <typename T>
T RequireNotNegative(T value, const char* paramName, const char* message) {
    if (value < 0) throw ArgumentOutOfRangeError(paramName, message);
    return value;
}

std::shared_ptr<const StorageClock> RequireBudgetClock(std::shared_ptr<const StorageClock> clock) {
    if (!clock) throw ArgumentNullError("clock", "A write budget needs a clock.");
    return clock;
}

} // namespace

WriteBudget::WriteBudget(int32_t maxItemSize, int32_t maxItems, int64_t maxTotal,
                         std::shared_ptr<const StorageClock> clock, Deadline deadline)
    : clock_(), deadline_(std::move(deadline)),
      maxItemSize_(RequireNotNegative(maxItemSize, "maxItemSize", "The largest item size cannot be negative.")),
      maxItems_(RequireNotNegative(maxItems, "maxItems", "The number of items cannot be negative.")),
      maxTotal_(RequireNotNegative(maxTotal, "maxTotal", "The total length cannot be negative.")) {
    // Checked in the body because clock_ is the first member declared: a check in its initialiser
    // would run before those of the limits and change which error a caller with several bad
    // arguments sees.
    clock_ = RequireBudgetClock(std::move(clock));
    if (!deadline_.IsFor(clock_.get()))
        failure_ = StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code15);
}

StorageOutcome WriteBudget::CheckUsable() {
    if (failure_) return StorageOutcome::Failure(failure_);
    try {
        deadline_.ThrowIfExpired(clock_.get());
    } catch (const TimeoutError&) {
        return Fail(ResultKind::DeadlineExpired, ResultCode::Expired);
    } catch (const InvalidOperationError&) {
        // The clock ran backwards: the deadline cannot be trusted any more.
        return Fail(ResultKind::SequenceLimit, ResultCode::Code12);
    }
    return StorageOutcome::Success();
}

StorageOutcome WriteBudget::CanBegin(int32_t size) {
    if (failure_) return StorageOutcome::Failure(failure_);
    // A recorded failure comes before this check, so a failed budget answers a negative size with
    // that failure instead of raising.
    if (size < 0) throw ArgumentOutOfRangeError("size", "An item's size cannot be negative.");
    StorageOutcome usable = CheckUsable();
    if (!usable.Succeeded()) return usable;
    if (size > maxItemSize_) return Fail(ResultKind::SequenceLimit, ResultCode::None);
    return StorageOutcome::Success();
}

StorageOutcome WriteBudget::Begin(int32_t size, std::optional<int64_t> length) {
    if (failure_) return StorageOutcome::Failure(failure_);
    StorageOutcome usable = CheckUsable();
    if (!usable.Succeeded()) return usable;
    // Beginning twice fails the budget for good, so the item still pending can no longer be
    // committed.
    if (pending_) return Fail(ResultKind::SequenceOrder, ResultCode::SizeMismatch);
    if (size < 0 || size > maxItemSize_ || (length && *length < 0))
        return Fail(ResultKind::SequenceLimit, ResultCode::None);
    if (begun_ >= maxItems_) return Fail(ResultKind::SequenceLimit, ResultCode::None);
    // An item without a length counts against maxItems_ but adds nothing to the total. The sum is
    // tested before any field changes: with a maximum of 100 and 60 used, a length of 50 gives 110
    // and is refused, leaving begun_ and totalLength_ as they were.
    const int64_t newTotal = length ? CheckedAdd(totalLength_, *length) : totalLength_;
    if (newTotal > maxTotal_) return Fail(ResultKind::SequenceLimit, ResultCode::None);
    begun_ += 1;
    totalLength_ = newTotal;
    pending_ = true;
    pendingSize_ = size;
    pendingLength_ = length;
    return StorageOutcome::Success();
}

StorageOutcome WriteBudget::Commit(int32_t size, std::optional<int64_t> length) {
    if (failure_) return StorageOutcome::Failure(failure_);
    StorageOutcome usable = CheckUsable();
    if (!usable.Succeeded()) return usable;
    // The lengths are compared as optionals, so an absent one matches only an absent one: an item
    // begun without a length and committed with 0 fails.
    if (pending_ && begun_ == committed_ + 1 && size == pendingSize_ && length == pendingLength_) {
        committed_ = begun_;
        pending_ = false;
        pendingLength_.reset();
        return StorageOutcome::Success();
    }
    return Fail(ResultKind::SequenceOrder, ResultCode::SizeMismatch);
}

StorageOutcome WriteBudget::Finish() {
    if (failure_) return StorageOutcome::Failure(failure_);
    StorageOutcome usable = CheckUsable();
    if (!usable.Succeeded()) return usable;
    // A budget with no items begun passes too, and success changes nothing.
    if (pending_ || begun_ != committed_) return Fail(ResultKind::SequenceOrder, ResultCode::SizeMismatch);
    return StorageOutcome::Success();
}

StorageOutcome WriteBudget::Fail(ResultKind kind, ResultCode code) {
    if (!failure_) failure_ = StorageResult::Create(kind, {}, {}, code);
    return StorageOutcome::Failure(failure_);
}

} // namespace Veltor::Yarv2
