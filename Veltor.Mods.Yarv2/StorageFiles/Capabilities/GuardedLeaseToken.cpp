#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedLeaseToken.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

GuardedLeaseToken::GuardedLeaseToken(std::shared_ptr<LeaseOwner> issuer, int64_t generation,
                                     std::shared_ptr<RunOnceGuard> guard, ObjectRef value)
    : issuer_(std::move(issuer)), generation_(generation), guard_(std::move(guard)), value_(std::move(value)) {
    if (!issuer_) throw ArgumentNullError("issuer", "A guarded lease needs its issuer.");
    if (!guard_) throw ArgumentNullError("guard", "A guarded lease needs its release guard.");
    guardGeneration_ = guard_->Generation();
}

bool GuardedLeaseToken::Holds(int64_t generation) const noexcept {
    return generation == generation_ && !issuer_->Closed() && !guard_->Done() &&
           guard_->Generation() == guardGeneration_;
}

ValueOutcome<std::shared_ptr<GuardedLeaseToken>>
GuardedLeaseToken::TryAcquire(const std::shared_ptr<LeaseOwner>& issuer, int64_t generation,
                              const RunOnceGuard* guard) {
    if (issuer == issuer_ && guard == guard_.get() && Holds(generation)) {
        int32_t expected = 0;
        if (used_.compare_exchange_strong(expected, 1))
            return ValueOutcome<std::shared_ptr<GuardedLeaseToken>>::Success(shared_from_this());
    }
    return ValueOutcome<std::shared_ptr<GuardedLeaseToken>>::Failure(StorageResult::Kind31Code18());
}

ValueOutcome<std::shared_ptr<RunOnceGuard>> GuardedLeaseToken::TryGet(int64_t generation, ObjectRef& value) const {
    value = nullptr;
    if (!Holds(generation)) return ValueOutcome<std::shared_ptr<RunOnceGuard>>::Failure(StorageResult::Kind31Code18());
    value = value_;
    return ValueOutcome<std::shared_ptr<RunOnceGuard>>::Success(guard_);
}

ValueOutcome<std::shared_ptr<RunOnceGuard>>
GuardedLeaseToken::TakeAndGet(std::atomic<std::shared_ptr<GuardedLeaseToken>>& slot, int64_t generation,
                              ObjectRef& value) {
    value = nullptr;
    std::shared_ptr<GuardedLeaseToken> token = slot.exchange(nullptr);
    if (!token) return ValueOutcome<std::shared_ptr<RunOnceGuard>>::Failure(StorageResult::Kind31Code18());
    return token->TryGet(generation, value);
}

} // namespace Veltor::Yarv2
