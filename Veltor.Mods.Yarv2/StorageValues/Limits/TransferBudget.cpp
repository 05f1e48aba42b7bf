/*
 * Starts a deadline and a byte maximum together, then holds each step of a transfer to them.
 * Account goes through Check first, so an expired deadline is reported before excess bytes, and
 * both end in Refuse.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/TransferBudget.h"

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CheckInterrupted.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

bool TransferBudget::TryStart(const TransferLimits& limits, int64_t length) {
    if (deadline_ || !limits.Clock || limits.Timeout <= std::chrono::nanoseconds::zero() || limits.MaxLength < 0 ||
        length < 0 || length > limits.MaxLength)
        return false;
    deadline_.emplace(Deadline::Start(limits.Clock, limits.Timeout));
    clock_ = limits.Clock;
    maxLength_ = limits.MaxLength;
    return true;
}

StorageOutcome TransferBudget::Check() {
    if (refusal_) return StorageOutcome::Failure(refusal_);
    // Not kept as a refusal, so a later TryStart can still make the budget usable.
    if (!deadline_)
        return StorageOutcome::Failure(
            StorageResult::Create(ResultKind::SequenceOrder, std::nullopt, std::nullopt, ResultCode::None));
    if (std::optional<StorageResult> stop = CheckInterrupted(*deadline_, clock_.get(), nullptr)) return Refuse(*stop);
    return StorageOutcome::Success();
}

StorageOutcome TransferBudget::Account(int64_t bytes) {
    if (bytes < 0) throw ArgumentOutOfRangeError("bytes", "A transfer cannot move a negative number of bytes.");
    StorageOutcome usable = Check();
    if (!usable.Succeeded()) return usable;
    // moved_ stays within 0 and maxLength_, so this subtraction cannot overflow. With a maximum of
    // 100 and 70 moved, 30 passes; 31 is refused and moved_ stays 70.
    if (bytes > maxLength_ - moved_)
        return Refuse(
            StorageResult::Create(ResultKind::SequenceLimit, std::nullopt, std::nullopt, ResultCode::TooLarge));
    moved_ += bytes;
    return StorageOutcome::Success();
}

StorageOutcome TransferBudget::Refuse(StorageResult result) {
    if (!refusal_) refusal_ = std::move(result);
    return StorageOutcome::Failure(refusal_);
}

} // namespace Veltor::Yarv2
