#include "Veltor.Mods.Yarv2/StorageAccess/Reading/LeaseClosure.h"

namespace Veltor::Yarv2 {

ValueOutcome<std::shared_ptr<const LeaseToken>> LeaseClosure::TryAcquire(const std::shared_ptr<LeaseOwner>& owner,
                                                                         int64_t generation) {
    const auto current = owner_.load(std::memory_order_acquire);
    if (owner && current == owner && generation == generation_ && !owner->Closed()) {
        int32_t expected = 0;
        if (taken_.compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
            return ValueOutcome<std::shared_ptr<const LeaseToken>>::Success(
                std::make_shared<const LeaseToken>(LeaseToken{owner}));
    }
    return ValueOutcome<std::shared_ptr<const LeaseToken>>::Failure(StorageResult::Kind31Code18());
}

} // namespace Veltor::Yarv2
