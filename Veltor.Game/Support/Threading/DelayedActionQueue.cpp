/*
 * Add and RunDue share one binary search over the time-sorted list: it gives Add its insert
 * position and RunDue the length of the due batch. Inserting at that position keeps the order that
 * the search relies on, so nothing is ever sorted.
 */
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <iterator>

namespace Veltor {

std::size_t DelayedActionQueue::UpperBound(int64_t time) const {
    // With times 10, 20, 20, 30 and a time of 20 this gives 3: Add inserts before the 30, and a
    // drain at 20 takes three entries.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), time,
                               [](int64_t t, const DelayedAction& entry) { return t < entry.Time; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void DelayedActionQueue::Add(std::function<void()> action, int64_t time) {
    if (!action) throw ArgumentNullError("action");
    std::lock_guard guard(lock_);
    std::size_t at = UpperBound(time);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), DelayedAction(std::move(action), time));
}

void DelayedActionQueue::RunDue(int64_t now) {
    std::vector<DelayedAction> due;
    {
        std::lock_guard guard(lock_);
        std::size_t count = UpperBound(now);
        if (count == 0) return;
        auto end = entries_.begin() + static_cast<std::ptrdiff_t>(count);
        due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(end));
        entries_.erase(entries_.begin(), end);
    }
    for (DelayedAction& entry : due) entry.Action();
}

std::size_t DelayedActionQueue::Count() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

} // namespace Veltor
