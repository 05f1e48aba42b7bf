#pragma once

// A value handed out under a release guard. The handle is valid while it
// holds its value and its guard, the guard has not run and the guard is
// still at the generation it had when the handle was made; the holder runs
// the guard when it lets go. Value and guard leave the handle only by
// exchange, so of racing takers exactly one gets each.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class GuardedHandle {
public:
    // ArgumentNullError without a value or a guard; ObjectDisposedError for
    // a guard that has run.
    GuardedHandle(std::shared_ptr<const void> value, std::shared_ptr<RunOnceGuard> guard);
    GuardedHandle(const GuardedHandle&) = delete;
    GuardedHandle& operator=(const GuardedHandle&) = delete;

    std::shared_ptr<const void> Value() const noexcept { return value_.load(); }
    bool HasValue() const noexcept { return value_.load() != nullptr; }
    // The guard's generation when the handle was made; Cleared once the
    // guard was taken or the handle closed.
    static constexpr int64_t Cleared = INT64_MIN;
    int64_t Generation() const noexcept { return generation_.load(); }
    bool IsValid() const noexcept;
    // Still holding a guard that has not run, but one that moved on since:
    // stale rather than closed.
    bool IsStale() const noexcept;

    // The value, which the handle no longer holds; InvalidOperationError when
    // it was taken already.
    std::shared_ptr<const void> TakeValue();
    // The guard, which the handle no longer holds (nor its generation);
    // ObjectDisposedError unless the handle was valid.
    std::shared_ptr<RunOnceGuard> TakeGuard();
    // The guard, still held; ObjectDisposedError unless the handle is valid.
    std::shared_ptr<RunOnceGuard> CurrentGuard() const;
    // Lets go of the value and the generation, then runs the guard when the
    // handle still held it.
    void Close();

    // Runs the holder's guard when it has one, then lets go of it.
    static void Release(std::shared_ptr<RunOnceGuard>& holder);

private:
    bool IsCurrent(const std::shared_ptr<const void>& value, const std::shared_ptr<RunOnceGuard>& guard) const noexcept;

    std::atomic<std::shared_ptr<const void>> value_;
    std::atomic<std::shared_ptr<RunOnceGuard>> guard_;
    std::atomic<int64_t> generation_;
};

} // namespace Veltor::Yarv2
