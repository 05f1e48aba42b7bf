/*
 * Every way of ending a task goes through Finish, which changes state and errors together under
 * the lock and lets only the first caller win. That caller then sets the manual-reset handle on
 * which both Wait overloads block. The static makers run the same path on a fresh task that no
 * other thread holds yet.
 */
#include "Veltor.Game/Support/Threading/CompletionTask.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <utility>

namespace Veltor {

std::shared_ptr<CompletionTask> CompletionTask::FromCompleted() {
    auto task = std::make_shared<CompletionTask>();
    task->Complete();
    return task;
}

std::shared_ptr<CompletionTask> CompletionTask::FromError(std::exception_ptr error) {
    auto task = std::make_shared<CompletionTask>();
    task->Fault({std::move(error)});
    return task;
}

std::shared_ptr<CompletionTask> CompletionTask::FromCancelled() {
    auto task = std::make_shared<CompletionTask>();
    task->Cancel();
    return task;
}

CompletionTask::State CompletionTask::Status() const {
    std::lock_guard guard(lock_);
    return state_;
}

bool CompletionTask::Complete() { return Finish(State::Completed, {}); }

bool CompletionTask::Fault(std::vector<std::exception_ptr> errors) {
    // Checked before Finish, so a bad list throws even on a finished task and leaves a running one
    // running.
    if (errors.empty() || std::ranges::any_of(errors, [](const std::exception_ptr& e) { return !e; }))
        throw ArgumentError("A faulted task needs at least one error, and no null one.", "errors");
    return Finish(State::Faulted, std::move(errors));
}

bool CompletionTask::Cancel() { return Finish(State::Cancelled, {}); }

std::vector<std::exception_ptr> CompletionTask::Errors() const {
    std::lock_guard guard(lock_);
    return errors_;
}

void CompletionTask::Wait() { finished_.WaitOne(); }

bool CompletionTask::Wait(std::chrono::milliseconds timeout) { return finished_.WaitOne(timeout); }

bool CompletionTask::Finish(State state, std::vector<std::exception_ptr> errors) {
    {
        std::lock_guard guard(lock_);
        if (state_ != State::Running) return false;
        state_ = state;
        errors_ = std::move(errors);
    }
    // Set only after the outcome is stored, so a thread returning from Wait finds the final state
    // and errors.
    finished_.Set();
    return true;
}

} // namespace Veltor
