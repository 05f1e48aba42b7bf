/*
 * Keeps the lease's state in one atomic pointer: while it is set, Wait goes through the owner;
 * Dispose clears it and returns the count.
 */
#include "Veltor.Game/Content/Dispatchers/LoaderThreadLease.h"

#include "Veltor.Game/Content/Dispatchers/LoaderThreadState.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

LoaderThreadLease::LoaderThreadLease(Token, std::shared_ptr<LoaderThreadState> owner,
                                     std::shared_ptr<WaitHandleSource> source)
    : owner_(std::move(owner)), source_(std::move(source)) {}

LoaderThreadLease::~LoaderThreadLease() {
    RunInDestructor("a loader thread lease", [this] { Dispose(); });
}

int32_t LoaderThreadLease::Wait() {
    // The local copy keeps the owner alive throughout the wait.
    std::shared_ptr<LoaderThreadState> owner = owner_.load(std::memory_order_acquire);
    if (owner == nullptr) throw ObjectDisposedError("LoaderThreadLease");
    return owner->WaitAny(*source_);
}

void LoaderThreadLease::Dispose() {
    // The exchange gives the owner to just one of several concurrent callers, so ReleaseLease is
    // not called twice.
    std::shared_ptr<LoaderThreadState> owner = owner_.exchange(nullptr, std::memory_order_acq_rel);
    if (owner != nullptr) owner->ReleaseLease();
}

} // namespace Veltor
