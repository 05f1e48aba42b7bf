#pragma once

// A storage operation running on a thread of its own: the completion task
// that says how it ended and, once it completed, its result. The task owns
// the thread and joins it when the last holder lets go, so no operation
// outlives everything that could ask about it.

#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace Veltor::Yarv2 {

template <class T>
class StoreTask {
public:
    StoreTask(const StoreTask&) = delete;
    StoreTask& operator=(const StoreTask&) = delete;
    // Waits for the body when it still runs.
    ~StoreTask() = default;

    // Starts the body on a thread of that name. What the body raises faults
    // the task with that error; what it answers completes it.
    static std::shared_ptr<StoreTask> Run(std::string threadName, std::function<T()> body) {
        std::shared_ptr<StoreTask> task(new StoreTask());
        StoreTask* running = task.get();
        task->thread_ = std::jthread([running, name = std::move(threadName), body = std::move(body)]() mutable {
            SetCurrentThreadName(name);
            // What the body holds goes before anyone hears of the end, so
            // that a waiter finds it let go (an object the body kept alive
            // may be freed here, on this thread).
            try {
                running->result_.emplace(body());
            } catch (...) {
                std::exception_ptr error = std::current_exception();
                body = nullptr;
                running->completion_->Fault({std::move(error)});
                return;
            }
            body = nullptr;
            running->completion_->Complete();
        });
        return task;
    }

    const std::shared_ptr<CompletionTask>& Completion() const noexcept { return completion_; }
    void Wait() const { completion_->Wait(); }
    // Waits, then the result; a faulted task raises its first error again.
    const T& Result() const {
        completion_->Wait();
        const std::vector<std::exception_ptr> errors = completion_->Errors();
        if (!errors.empty()) std::rethrow_exception(errors.front());
        return *result_;
    }

private:
    StoreTask() = default;

    std::shared_ptr<CompletionTask> completion_ = std::make_shared<CompletionTask>();
    std::optional<T> result_;
    // Last, so that it is joined before the members the body writes go.
    std::jthread thread_;
};

} // namespace Veltor::Yarv2
