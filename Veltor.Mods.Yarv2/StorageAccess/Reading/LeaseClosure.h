#pragma once

// A lease that can be taken once: by its owner, for its generation, while
// the owner is open. Concurrent takers race on one compare-and-exchange of
// the taken flag, so exactly one of them wins.

#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

// What a lease belongs to; once closed, none of its leases can be taken.
class LeaseOwner {
public:
    bool Closed() const noexcept { return closed_.load(std::memory_order_acquire); }
    void Close() noexcept { closed_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> closed_{false};
};

// Proof of a taken lease.
struct LeaseToken {
    std::shared_ptr<LeaseOwner> Owner;
};

class LeaseClosure {
public:
    LeaseClosure(std::shared_ptr<LeaseOwner> owner, int64_t generation)
        : owner_(std::move(owner)), generation_(generation) {}
    LeaseClosure(const LeaseClosure&) = delete;
    LeaseClosure& operator=(const LeaseClosure&) = delete;

    // A token for the first caller with this lease's open owner and
    // generation; the lease conflict (kind 31, code 18) for everyone else.
    ValueOutcome<std::shared_ptr<const LeaseToken>> TryAcquire(const std::shared_ptr<LeaseOwner>& owner,
                                                               int64_t generation);

    // Sets the taken flag; true when it was clear.
    bool MarkTaken() noexcept { return taken_.exchange(1, std::memory_order_acq_rel) == 0; }
    void SetOwner(std::shared_ptr<LeaseOwner> owner) noexcept {
        owner_.store(std::move(owner), std::memory_order_release);
    }
    // The owner the lease had, which it no longer has.
    std::shared_ptr<LeaseOwner> ClearOwner() noexcept { return owner_.exchange(nullptr, std::memory_order_acq_rel); }

    int32_t Taken() const noexcept { return taken_.load(std::memory_order_acquire); }
    int64_t Generation() const noexcept { return generation_; }

private:
    std::atomic<std::shared_ptr<LeaseOwner>> owner_;
    int64_t generation_;
    std::atomic<int32_t> taken_{0};
};

} // namespace Veltor::Yarv2
