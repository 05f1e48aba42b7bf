#pragma once

#include <functional>

namespace Veltor {

// The way into the thread that owns loaded content: other threads hand it
// work through Post, and code asks whether it runs there. The content never
// disposes its dispatcher.
class OwnerThreadDispatcher {
public:
    virtual ~OwnerThreadDispatcher() = default;

    // Whether the calling thread is the owner thread.
    virtual bool IsOwnerThread() const = 0;

    // Hands the work to the owner thread, which runs it later, never during
    // this call. ArgumentNullError for empty work.
    virtual void Post(std::function<void()> work) = 0;

    // Runs the work already waiting for the owner thread, when called there
    // and the dispatcher keeps its own queue; true when something ran.
    // Dispatchers whose queue is drained elsewhere answer false.
    virtual bool TryRunPending() = 0;

protected:
    OwnerThreadDispatcher() = default;
    OwnerThreadDispatcher(const OwnerThreadDispatcher&) = default;
    OwnerThreadDispatcher& operator=(const OwnerThreadDispatcher&) = default;
};

} // namespace Veltor
