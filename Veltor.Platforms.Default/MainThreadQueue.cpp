/*
 * Collects tasks under a lock and runs them in batches: Drain swaps the whole queue for an empty
 * one and works through the batch with the lock released, so a task may itself call Post.
 */
#include "Veltor.Platforms.Default/MainThreadQueue.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor::Platforms {

MainThreadQueue& MainThreadQueue::Shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) throw ArgumentNullError("A main-thread task must not be empty", "task");
    std::lock_guard guard(lock_);
    tasks_.push_back(std::move(task));
}

int32_t MainThreadQueue::Drain() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard guard(lock_);
        // If A and B are queued and A posts C, this call returns 2 and C waits for the next Drain.
        // A task that threw still counts.
        due.swap(tasks_);
    }
    for (auto& task : due) {
        try {
            task();
        } catch (const std::exception& e) {
            WriteLogLine("platform", fmt::format("A main-thread task failed: {}", e.what()));
        }
    }
    return static_cast<int32_t>(due.size());
}

int32_t MainThreadQueue::PendingCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int32_t>(tasks_.size());
}

} // namespace Veltor::Platforms
