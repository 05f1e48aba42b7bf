#pragma once

// An owner-thread dispatcher for tests: the creating thread is the owner,
// posted work waits in a queue until the owner runs it, and waiting for a
// task runs the queue meanwhile.

#include "Veltor.Game/Content/Dispatchers/CompletionWaiter.h"
#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Veltor::Testing {

class QueueDispatcher final : public OwnerThreadDispatcher, public CompletionWaiter {
public:
    bool IsOwnerThread() const override { return std::this_thread::get_id() == owner_; }
    void Post(std::function<void()> work) override {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(work));
    }
    bool TryRunPending() override {
        bool ran = false;
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard guard(lock_);
                if (queue_.empty()) return ran;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
            ran = true;
        }
    }
    void WaitForCompletion(CompletionTask& task) override {
        while (!task.Wait(std::chrono::milliseconds(2))) TryRunPending();
        if (task.Status() == CompletionTask::State::Faulted) std::rethrow_exception(task.Errors().front());
    }
    std::size_t Pending() {
        std::lock_guard guard(lock_);
        return queue_.size();
    }

private:
    std::thread::id owner_ = std::this_thread::get_id();
    std::mutex lock_;
    std::deque<std::function<void()>> queue_;
};

} // namespace Veltor::Testing
