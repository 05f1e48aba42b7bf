#pragma once

// What a reader of legacy archives and sample banks hands to every read: who
// reads (the owner identity), under which reservation (the scope identity),
// and whether it may still read. A bank or archive answers only the token it
// was opened with (both identities); its entries name their owner by the
// first. Revoking a token stops every read through it and through the
// reservations made from it; a reservation takes its entries and bytes from
// the read context's budget, so nested readers share one bound.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Common {

class AccessToken {
public:
    // A token of a new owner, reading under the context.
    explicit AccessToken(PackageReadContext context);

    uint64_t OwnerId() const noexcept { return ownerId_; }
    uint64_t ScopeId() const noexcept { return scopeId_; }
    // Both identities equal.
    bool SameIdentity(const AccessToken& other) const noexcept {
        return ownerId_ == other.ownerId_ && scopeId_ == other.scopeId_;
    }
    const PackageReadContext& Context() const noexcept { return context_; }

    // InvalidOperationError once the token (or the one it was reserved from)
    // is revoked; then the context's stop check.
    void Check() const;
    void Revoke() noexcept { revoked_->store(true); }
    bool IsRevoked() const noexcept { return revoked_->load(); }

    // A token of the same owner and validity, of a scope of its own, that
    // holds `entries` and `bytes` of the context's budget. The check first;
    // then the budget's errors (PackageIoError), taking nothing.
    AccessToken Reserve(int32_t entries, int64_t bytes) const;

private:
    AccessToken(const AccessToken& parent, PackageReadContext context);

    PackageReadContext context_;
    std::shared_ptr<std::atomic<bool>> revoked_;
    uint64_t ownerId_;
    uint64_t scopeId_;
};

} // namespace Veltor::Common
