#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedLeaseSlot.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

GuardedLeaseSlot::GuardedLeaseSlot(std::shared_ptr<GuardedLeaseToken> token) {
    if (!token) throw ArgumentNullError("token", "A lease slot needs its lease.");
    token_.store(std::move(token));
}

ValueOutcome<std::shared_ptr<GuardedLeaseToken>>
GuardedLeaseSlot::TryUse(const std::shared_ptr<LeaseOwner>& issuer, int64_t generation, const RunOnceGuard* guard) {
    std::shared_ptr<GuardedLeaseToken> token = token_.load();
    if (!token) return ValueOutcome<std::shared_ptr<GuardedLeaseToken>>::Failure(StorageResult::Kind31Code18());
    auto result = token->TryAcquire(issuer, generation, guard);
    if (result.Succeeded()) token_.compare_exchange_strong(token, nullptr);
    return result;
}

void GuardedLeaseSlot::Release() {
    if (std::shared_ptr<GuardedLeaseToken> token = token_.exchange(nullptr)) token->MarkUsed();
}

} // namespace Veltor::Yarv2
