#pragma once

// Work that must run on the main (game) thread, posted from any thread and
// run in posting order when the main thread drains the queue: the window's
// input pump drains it once per pass, and a program without a window calls
// Drain itself. One queue serves the process.

#include <deque>
#include <functional>
#include <mutex>

namespace Veltor::Platforms {

class MainThreadQueue {
public:
    static MainThreadQueue& Shared();

    // ArgumentNullError for an empty task.
    void Post(std::function<void()> task);
    // Runs the tasks queued so far (not those they post); returns how many
    // ran. An error raised by a task is logged and the next runs.
    int32_t Drain();
    int32_t PendingCount() const;

private:
    mutable std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
};

} // namespace Veltor::Platforms
