#pragma once

// The outcome of work that finishes on another thread: running, then once
// and for good completed, faulted (with one or more errors) or cancelled.
// The party doing the work finishes it; any number of threads may ask or
// wait. The task's wait handle (manual reset) is set when it finishes, so a
// task can be waited for together with other handles.

#include "Veltor.Game/Support/Threading/WaitHandle.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace Veltor {

class CompletionTask final : public WaitHandleSource {
public:
    enum class State : uint8_t {
        Running,
        Completed,
        Faulted,
        Cancelled,
    };

    // A running task.
    CompletionTask() = default;
    CompletionTask(const CompletionTask&) = delete;
    CompletionTask& operator=(const CompletionTask&) = delete;

    // Tasks that are finished already.
    static std::shared_ptr<CompletionTask> FromCompleted();
    static std::shared_ptr<CompletionTask> FromError(std::exception_ptr error);
    static std::shared_ptr<CompletionTask> FromCancelled();

    State Status() const;
    bool IsFinished() const { return Status() != State::Running; }

    // Each finishes a running task and answers true; a finished task stays
    // as it is and they answer false. ArgumentError for a fault without
    // errors (or with a null one).
    bool Complete();
    bool Fault(std::vector<std::exception_ptr> errors);
    bool Cancel();

    // The errors of a faulted task, in the order given; empty otherwise.
    std::vector<std::exception_ptr> Errors() const;

    // Waits until the task is finished; false when the timeout passed first.
    void Wait();
    bool Wait(std::chrono::milliseconds timeout);

    // Set once the task is finished.
    WaitHandle& GetWaitHandle() override { return finished_; }

private:
    bool Finish(State state, std::vector<std::exception_ptr> errors);

    mutable std::mutex lock_;
    State state_ = State::Running;
    std::vector<std::exception_ptr> errors_;
    WaitHandle finished_{EventResetMode::Manual};
};

} // namespace Veltor
