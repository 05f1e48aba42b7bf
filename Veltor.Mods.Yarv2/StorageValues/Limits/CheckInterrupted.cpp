#include "Veltor.Mods.Yarv2/StorageValues/Limits/CheckInterrupted.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

std::optional<StorageResult> CheckInterruptedOnClock(const Deadline& deadline, const StorageClock* clock,
                                                     const CancellationSource* cancellation) {
    if (cancellation != nullptr && cancellation->IsCancellationRequested())
        return StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None);
    try {
        deadline.ThrowIfExpired(clock);
    } catch (const TimeoutError&) {
        return StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired);
    }
    return std::nullopt;
}

} // namespace

std::optional<StorageResult> CheckInterrupted(const ClockOwner& owner, const Deadline& deadline,
                                              const CancellationSource* cancellation) {
    return CheckInterruptedOnClock(deadline, owner.Clock(), cancellation);
}

std::optional<StorageResult> CheckInterrupted(const Deadline& deadline, const StorageClock* clock,
                                              const CancellationSource* cancellation) {
    try {
        return CheckInterruptedOnClock(deadline, clock, cancellation);
    } catch (const InvalidOperationError&) {
        // Of the deadline's errors only a clock running backwards is an
        // invalid operation; an absent or foreign clock stays an argument
        // error, the caller's mistake.
        return BackwardsClockResult();
    }
}

StorageResult BackwardsClockResult() {
    return StorageResult::Create(ResultKind::SequenceLimit, {}, {}, ResultCode::Code12);
}

} // namespace Veltor::Yarv2
