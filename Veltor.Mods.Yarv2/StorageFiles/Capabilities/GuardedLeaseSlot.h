#pragma once

// A guarded lease, turned into access once (see GuardedLeaseToken). A
// refused use leaves the slot as it was; a successful one empties it.

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedLeaseToken.h"

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

class GuardedLeaseSlot {
public:
    // ArgumentNullError without a token.
    explicit GuardedLeaseSlot(std::shared_ptr<GuardedLeaseToken> token);
    GuardedLeaseSlot(const GuardedLeaseSlot&) = delete;
    GuardedLeaseSlot& operator=(const GuardedLeaseSlot&) = delete;

    ValueOutcome<std::shared_ptr<GuardedLeaseToken>> TryUse(const std::shared_ptr<LeaseOwner>& issuer,
                                                            int64_t generation, const RunOnceGuard* guard);
    // Empties the slot and marks its token used.
    void Release();
    bool IsSet() const noexcept { return token_.load() != nullptr; }
    std::atomic<std::shared_ptr<GuardedLeaseToken>>& Field() noexcept { return token_; }

private:
    std::atomic<std::shared_ptr<GuardedLeaseToken>> token_;
};

} // namespace Veltor::Yarv2
