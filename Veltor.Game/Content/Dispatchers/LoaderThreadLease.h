#pragma once

#include "Veltor.Game/Support/Threading/WaitHandle.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor {

class LoaderThreadState;

// Keeps a loader thread's events alive while its owner waits through them
// (LoaderThreadState::AcquireLease). Disposing the lease, or destroying it,
// gives its count back exactly once.
class LoaderThreadLease {
    struct Token {};
    friend class LoaderThreadState;

public:
    LoaderThreadLease(Token, std::shared_ptr<LoaderThreadState> owner, std::shared_ptr<WaitHandleSource> source);
    ~LoaderThreadLease();
    LoaderThreadLease(const LoaderThreadLease&) = delete;
    LoaderThreadLease& operator=(const LoaderThreadLease&) = delete;

    // The owner's WaitAny with the lease's handle source.
    // ObjectDisposedError once the lease is disposed.
    int32_t Wait();

    // Releases the lease's count; later calls do nothing.
    void Dispose();

private:
    std::atomic<std::shared_ptr<LoaderThreadState>> owner_;
    const std::shared_ptr<WaitHandleSource> source_;
};

} // namespace Veltor
