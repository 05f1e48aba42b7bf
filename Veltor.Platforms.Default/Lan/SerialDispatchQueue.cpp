/*
 * Keeps tasks in a map keyed by due time and posting number, so the first entry is the next to
 * run. PostAfter adds entries under the lock; RunLoop on the queue's own thread, or RunDue on the
 * caller's, takes them from the front and passes them to RunOne with the lock released. Tasks
 * still queued at destruction are dropped without running.
 */
#include "Veltor.Platforms.Default/Lan/SerialDispatchQueue.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <chrono>

namespace Veltor::Platforms {

namespace {

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

SerialDispatchQueue::SerialDispatchQueue(bool ownThread, Clock clock) : clock_(std::move(clock)) {
    if (ownThread) {
        // A clock passed along with a thread is dropped, since RunLoop sleeps in real time. This
        // comes before the thread starts because that thread reads clock_ through Now.
        clock_ = nullptr;
        thread_ = std::jthread([this](std::stop_token stop) {
            SetCurrentThreadName("lan discovery");
            RunLoop(stop);
        });
    } else if (!clock_) {
        clock_ = SteadyMilliseconds;
    }
}

SerialDispatchQueue::~SerialDispatchQueue() {
    if (thread_.joinable()) {
        thread_.request_stop();
        wake_.notify_all();
        thread_.join();
    }
}

int64_t SerialDispatchQueue::Now() const { return clock_ ? clock_() : SteadyMilliseconds(); }

void SerialDispatchQueue::PostAfter(int64_t delayMilliseconds, std::function<void()> task) {
    if (!task) throw ArgumentNullError("A queued task must not be empty", "task");
    {
        std::lock_guard guard(lock_);
        // At time 500 a delay of 20 gives the key (520, n), and a negative delay counts as 0. The
        // clock is read under the lock, so a supplied clock must not call back into the queue.
        tasks_.emplace(std::make_pair(Now() + std::max<int64_t>(0, delayMilliseconds), sequence_++), std::move(task));
    }
    wake_.notify_all();
}

std::optional<int64_t> SerialDispatchQueue::NextDue() const {
    std::lock_guard guard(lock_);
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.first;
}

void SerialDispatchQueue::RunOne(std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& e) {
        WriteLogLine("lan", fmt::format("A discovery task failed: {}", e.what()));
    }
}

int32_t SerialDispatchQueue::RunDue() {
    int32_t ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard guard(lock_);
            // With the clock at 100 and tasks due at 100, 100 and 150, two run and the third
            // stays. The clock is read afresh on each pass.
            if (tasks_.empty() || tasks_.begin()->first.first > Now()) return ran;
            task = std::move(tasks_.begin()->second);
            tasks_.erase(tasks_.begin());
        }
        RunOne(task);
        ++ran;
    }
}

void SerialDispatchQueue::RunLoop(std::stop_token stop) {
    std::unique_lock guard(lock_);
    while (!stop.stop_requested()) {
        if (tasks_.empty()) {
            wake_.wait(guard, stop, [&] { return !tasks_.empty(); });
            continue;
        }
        const int64_t due = tasks_.begin()->first.first;
        const int64_t now = Now();
        if (due > now) {
            wake_.wait_for(guard, stop, std::chrono::milliseconds(due - now), [] { return false; });
            continue;
        }
        std::function<void()> task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        // The task runs unlocked so that it can post to this queue, whose mutex is not recursive.
        guard.unlock();
        RunOne(task);
        guard.lock();
    }
}

} // namespace Veltor::Platforms
