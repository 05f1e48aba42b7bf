#pragma once

// Work handed from any thread to the thread that drains the queue, to run no
// earlier than a given time. The entries stay sorted by time; entries with
// equal times keep the order in which they were added. The queue never reads
// a clock: callers pass the times in (milliseconds of the engine clock).
//
// One lock guards the list, taken only for the search, the insert and the
// removal of a due batch; actions run after it is released, on the thread
// that drains, so an action may add entries (they run at a later drain).

#include "Veltor.Game/Support/Threading/DelayedAction.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Veltor {

class DelayedActionQueue {
public:
    DelayedActionQueue() = default;
    DelayedActionQueue(const DelayedActionQueue&) = delete;
    DelayedActionQueue& operator=(const DelayedActionQueue&) = delete;

    // Queues the action behind every entry due at the same time or earlier.
    // ArgumentNullError for an empty action; the queue is unchanged then.
    void Add(std::function<void()> action, int64_t time);

    // Takes every entry due at `now` or earlier off the queue and runs them,
    // earliest first. An error raised by an action reaches the caller; the
    // rest of that batch has left the queue and does not run, entries not
    // yet due stay queued. Allocates nothing when nothing is due.
    void RunDue(int64_t now);

    std::size_t Count() const;

private:
    // The index after the last entry whose time is not later than `time`.
    // The caller holds the lock.
    std::size_t UpperBound(int64_t time) const;

    mutable std::mutex lock_;
    std::vector<DelayedAction> entries_;
};

} // namespace Veltor
