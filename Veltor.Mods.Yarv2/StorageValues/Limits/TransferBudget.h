#pragma once

// The budget of one transfer, started from its limits and checked before
// every step: the deadline on the limits' clock, and the bytes moved
// against the most the limits allow. The first refusal is kept and every
// later check answers it. Serves one transfer and takes no lock.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/TransferLimits.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <cstdint>
#include <optional>

namespace Veltor::Yarv2 {

class TransferBudget {
public:
    // Starts the deadline now when the limits are usable (a clock, a
    // timeout above zero, a maximum not negative) and admit a transfer of
    // that length; false otherwise, and the budget stays unstarted.
    bool TryStart(const TransferLimits& limits, int64_t length);
    // (SequenceOrder, None) before a start; the kept refusal; past the
    // deadline (DeadlineExpired, Expired); a clock running backwards
    // (SequenceLimit, Code12).
    StorageOutcome Check();
    // Counts bytes moved: past the maximum (SequenceLimit, TooLarge).
    // ArgumentOutOfRangeError for a negative count.
    StorageOutcome Account(int64_t bytes);

    bool Started() const noexcept { return deadline_.has_value(); }
    int64_t Moved() const noexcept { return moved_; }

private:
    StorageOutcome Refuse(StorageResult result);

    std::optional<Deadline> deadline_;
    std::shared_ptr<const StorageClock> clock_;
    std::optional<StorageResult> refusal_;
    int64_t maxLength_ = 0;
    int64_t moved_ = 0;
};

} // namespace Veltor::Yarv2
