#pragma once

// A lease whose validity also ends when its release guard runs or moves to
// another generation. Using it needs its issuer (open, at the lease's
// generation) and its very guard (not run, still at the recorded
// generation), and the used flag moving from 0 to 1; a try-get reads the
// value without using the lease. Every refusal is the lease conflict (kind
// 31, code 18), never an exception.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/LeaseClosure.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class GuardedLeaseToken : public std::enable_shared_from_this<GuardedLeaseToken> {
public:
    // ArgumentNullError without an issuer or a guard. The guard's
    // generation is recorded now.
    GuardedLeaseToken(std::shared_ptr<LeaseOwner> issuer, int64_t generation, std::shared_ptr<RunOnceGuard> guard,
                      ObjectRef value);
    GuardedLeaseToken(const GuardedLeaseToken&) = delete;
    GuardedLeaseToken& operator=(const GuardedLeaseToken&) = delete;

    // Uses the lease; success holds the token itself.
    ValueOutcome<std::shared_ptr<GuardedLeaseToken>> TryAcquire(const std::shared_ptr<LeaseOwner>& issuer,
                                                                int64_t generation, const RunOnceGuard* guard);
    // Without using the lease: the value and a success holding the guard
    // while the lease still holds for this generation; the conflict and no
    // value otherwise. Neither identity is tested here.
    ValueOutcome<std::shared_ptr<RunOnceGuard>> TryGet(int64_t generation, ObjectRef& value) const;
    // Empties the slot, then TryGet; an empty slot is the conflict.
    static ValueOutcome<std::shared_ptr<RunOnceGuard>> TakeAndGet(std::atomic<std::shared_ptr<GuardedLeaseToken>>& slot,
                                                                  int64_t generation, ObjectRef& value);
    void MarkUsed() noexcept { used_.store(1); }

    const std::shared_ptr<LeaseOwner>& Issuer() const noexcept { return issuer_; }
    int64_t LeaseGeneration() const noexcept { return generation_; }
    const std::shared_ptr<RunOnceGuard>& Guard() const noexcept { return guard_; }
    int64_t GuardGeneration() const noexcept { return guardGeneration_; }
    const ObjectRef& Value() const noexcept { return value_; }
    int32_t Used() const noexcept { return used_.load(); }

private:
    bool Holds(int64_t generation) const noexcept;

    std::shared_ptr<LeaseOwner> issuer_;
    int64_t generation_;
    std::shared_ptr<RunOnceGuard> guard_;
    int64_t guardGeneration_;
    ObjectRef value_;
    std::atomic<int32_t> used_{0};
};

} // namespace Veltor::Yarv2
