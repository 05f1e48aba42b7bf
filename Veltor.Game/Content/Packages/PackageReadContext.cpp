/*
 * Carries the limits for reading packages inside packages: a budget, a stop token, a guard and a
 * policy. EnterNested is the way down: it checks that reading may go on, reserves from the budget
 * and returns a context one level deeper. Derived contexts point to the same budget, so what one
 * spends is gone for its parent and siblings too.
 */
#include "Veltor.Game/Content/Packages/PackageReadContext.h"

#include "Veltor.Game/Content/Packages/LockedCounterState.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

namespace {
class AllowingGuard final : public PackageReadGuard {
public:
    void Check() const override {}
};

template <class T>
T NotNegative(T value, const char* name) {
    if (value < 0) throw ArgumentOutOfRangeError(name, fmt::format("{} must not be negative (it is {}).", name, value));
    return value;
}
} // namespace

const std::shared_ptr<const PackageReadGuard>& PackageReadGuard::AllowAll() {
    static const std::shared_ptr<const PackageReadGuard> guard = std::make_shared<AllowingGuard>();
    return guard;
}

PackageReadContext::PackageReadContext(std::stop_token cancellation, std::shared_ptr<const PackageReadGuard> guard,
                                       int32_t maxDepth, int32_t entries, int64_t bytes,
                                       std::shared_ptr<const ResourcePolicy> policy)
    : cancellation_(std::move(cancellation)), guard_(std::move(guard)), policy_(std::move(policy)) {
    // Checked here because ThrowIfStopped calls the guard without a null test; a null policy is
    // accepted.
    if (!guard_) throw ArgumentNullError("guard");
    budget_ = std::make_shared<LockedCounterState>(NotNegative(maxDepth, "maxDepth"), NotNegative(entries, "entries"),
                                                   NotNegative(bytes, "bytes"));
}

PackageReadContext::PackageReadContext(const PackageReadContext& parent, int32_t depth)
    : budget_(parent.budget_), cancellation_(parent.cancellation_), guard_(parent.guard_), policy_(parent.policy_),
      depth_(depth) {}

int32_t PackageReadContext::RemainingEntries() const { return budget_->RemainingEntries(); }

int64_t PackageReadContext::RemainingBytes() const { return budget_->RemainingBytes(); }

void PackageReadContext::ThrowIfStopped() const {
    // Cancellation is tested first, so it is the error raised even when the guard would refuse as
    // well.
    if (cancellation_.stop_requested()) throw OperationCanceledError("Reading the package was canceled.");
    guard_->Check();
}

PackageReadContext PackageReadContext::EnterNested(int32_t entries, int64_t bytes) const {
    NotNegative(entries, "entries");
    NotNegative(bytes, "bytes");
    ThrowIfStopped();
    int32_t depth = 0;
    try {
        // At depth 2147483647 a plain addition would overflow; the checked one raises an error
        // that becomes code 3, with the cause attached.
        depth = CheckedAdd(depth_, int32_t{1});
    } catch (const OverflowError&) {
        throw PackageIoError(fmt::format("The package nesting depth {} cannot grow further.", depth_), 3,
                             std::current_exception());
    }
    // Reserved before the new context exists, so a refusal yields none. With a maximum of 3, a
    // context at depth 2 may enter depth 3, but the next step asks for 4 and gets code 1.
    budget_->Reserve(depth, entries, bytes);
    return PackageReadContext(*this, depth);
}

bool PackageReadContext::SharesBudget(const PackageReadContext* other) const noexcept {
    // Compares the budget objects, not their amounts: two separately made contexts with equal
    // numbers do not share.
    return other != nullptr && other->budget_ == budget_;
}

} // namespace Veltor
