#pragma once

// The check a multi-step storage operation makes between its steps: a
// result when it must stop (cancelled, or past its deadline), nothing when
// it may go on. Cancellation is looked at first, so a cancelled operation
// never reads its clock.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ClockOwner.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <optional>

namespace Veltor::Yarv2 {

// (Cancelled, None) for a cancellation, (DeadlineExpired, Expired) past the
// deadline, read on the owner's clock. An absent or foreign clock and a
// clock running backwards raise, as Deadline::Remaining does.
std::optional<StorageResult> CheckInterrupted(const ClockOwner& owner, const Deadline& deadline,
                                              const CancellationSource* cancellation);
// The same on a given clock, except that a clock running backwards is
// answered with BackwardsClockResult, so that an operation reading a
// faulty clock stops with a result instead of leaving through an error.
std::optional<StorageResult> CheckInterrupted(const Deadline& deadline, const StorageClock* clock,
                                              const CancellationSource* cancellation);

// (SequenceLimit, Code12): what a budget records for the same clock fault.
StorageResult BackwardsClockResult();

} // namespace Veltor::Yarv2
