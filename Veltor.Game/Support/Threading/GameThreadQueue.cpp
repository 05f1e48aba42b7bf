/*
 * Keeps the shared queue in an atomic shared pointer, so posting, draining and replacing can
 * overlap. Each post or drain loads the pointer once and holds that reference until its call ends,
 * so a queue replaced meanwhile stays alive for it.
 */
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"

#include <atomic>

namespace Veltor {

namespace {
std::atomic<std::shared_ptr<DelayedActionQueue>>& GameThreadQueueSlot() {
    static std::atomic<std::shared_ptr<DelayedActionQueue>> slot{std::make_shared<DelayedActionQueue>()};
    return slot;
}
} // namespace

std::shared_ptr<DelayedActionQueue> SharedDelayedActionQueue() {
    return GameThreadQueueSlot().load(std::memory_order_acquire);
}

void ReplaceSharedDelayedActionQueue() {
    GameThreadQueueSlot().store(std::make_shared<DelayedActionQueue>(), std::memory_order_release);
}

void QueueForNextTick(std::function<void()> action) {
    SharedDelayedActionQueue()->Add(std::move(action), NowMilliseconds());
}

void QueueAfterDelay(int32_t delayMilliseconds, std::function<void()> action) {
    // A zero or negative delay is due at once and runs at the next drain.
    SharedDelayedActionQueue()->Add(std::move(action), NowMilliseconds() + delayMilliseconds);
}

void RunDueDelayedActions() { SharedDelayedActionQueue()->RunDue(NowMilliseconds()); }

} // namespace Veltor
