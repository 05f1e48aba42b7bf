#pragma once

#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"

#include <thread>

namespace Veltor {

// The owner-thread dispatcher of content loaded by the game thread: posted
// work runs at the next logic step of the frame loop, through the shared
// delayed-action queue (QueueForNextTick).
class GameThreadDispatcher final : public OwnerThreadDispatcher {
public:
    // Binds the dispatcher to the calling thread.
    GameThreadDispatcher() : ownerThreadId_(std::this_thread::get_id()) {}

    std::thread::id OwnerThreadId() const noexcept { return ownerThreadId_; }

    bool IsOwnerThread() const override { return std::this_thread::get_id() == ownerThreadId_; }
    void Post(std::function<void()> work) override;
    // The frame loop drains the game thread's queue: always false.
    bool TryRunPending() override { return false; }

private:
    std::thread::id ownerThreadId_;
};

} // namespace Veltor
