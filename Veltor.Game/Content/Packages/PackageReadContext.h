#pragma once

// What packages and their entries are read under: a cancellation, a guard
// that may refuse to go on, the resource policy of the package readers and a
// budget (nesting depth, entries, bytes) shared by the root context and every
// context derived from it. The zip readers check the context before opening
// an entry and before every read of an entry's data, and derive a context one
// level deeper for each archive found inside another.
//
// A context is a small value: copies share the budget and stay usable; the
// fields other than the budget never change.

#include <cstdint>
#include <memory>
#include <stop_token>

namespace Veltor {

class LockedCounterState;
class ResourcePolicy;

// The check a read context runs each time it is asked whether reading may go
// on; it raises an error of its own to stop the reading.
class PackageReadGuard {
public:
    virtual ~PackageReadGuard() = default;
    virtual void Check() const = 0;

    // A guard that never refuses, for reading that only the budget and the
    // cancellation bound.
    static const std::shared_ptr<const PackageReadGuard>& AllowAll();
};

class PackageReadContext {
public:
    // ArgumentNullError for a missing guard; ArgumentOutOfRangeError naming
    // the argument for a negative maximum depth, entry or byte count. The
    // context is a root: depth 0 with a budget of its own.
    PackageReadContext(std::stop_token cancellation, std::shared_ptr<const PackageReadGuard> guard, int32_t maxDepth,
                       int32_t entries, int64_t bytes, std::shared_ptr<const ResourcePolicy> policy = nullptr);

    // May be null; the zip probes need one.
    const std::shared_ptr<const ResourcePolicy>& Policy() const noexcept { return policy_; }
    int32_t Depth() const noexcept { return depth_; }
    int32_t RemainingEntries() const;
    int64_t RemainingBytes() const;

    // OperationCanceledError when cancellation was requested; then the
    // guard's check.
    void ThrowIfStopped() const;

    // A context one level deeper that takes `entries` and `bytes` from the
    // shared budget. ArgumentOutOfRangeError for a negative count; then the
    // stop check; PackageIoError code 3 when the depth would overflow, 1 when
    // it would exceed the budget's maximum, 2 when the budget has too few
    // entries or bytes left (nothing is taken then).
    PackageReadContext EnterNested(int32_t entries, int64_t bytes) const;

    // Whether both contexts use the same budget; false for null.
    bool SharesBudget(const PackageReadContext* other) const noexcept;

private:
    PackageReadContext(const PackageReadContext& parent, int32_t depth);

    std::shared_ptr<LockedCounterState> budget_;
    std::stop_token cancellation_;
    std::shared_ptr<const PackageReadGuard> guard_;
    std::shared_ptr<const ResourcePolicy> policy_;
    int32_t depth_ = 0;
};

} // namespace Veltor
