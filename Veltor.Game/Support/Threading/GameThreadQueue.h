#pragma once

// The game thread's queue of work from other threads: the application core's
// shared DelayedActionQueue. The frame loop's logic step drains it before the
// command manager ticks (RunDueDelayedActions), and a dedicated game host's
// loop drains it once per pass. Any thread may post.

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {

class DelayedActionQueue;

// The shared queue as it is now (a new one replaces it at each content
// set-up).
std::shared_ptr<DelayedActionQueue> SharedDelayedActionQueue();

// Puts a new, empty queue in place of the shared one; entries still pending
// in the old one never run.
void ReplaceSharedDelayedActionQueue();

// Queues the action for the next drain: time = NowMilliseconds().
// ArgumentNullError for an empty action.
void QueueForNextTick(std::function<void()> action);

// Queues the action to run at NowMilliseconds() + delay or later.
void QueueAfterDelay(int32_t delayMilliseconds, std::function<void()> action);

// Runs every entry of the shared queue that is due at NowMilliseconds(); an
// error raised by an action reaches the caller.
void RunDueDelayedActions();

} // namespace Veltor
