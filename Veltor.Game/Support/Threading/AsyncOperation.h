#pragma once

// An operation that runs in steps and waits in between: a state machine over
// three objects and a value, and the task that finishes with it. The body
// runs one step per MoveNext, starting from the state it finds (Running, -1,
// on the first step). Where it has to wait it stores the state to resume
// from, arranges for MoveNext to be called once the awaited work is done
// (keeping the operation alive through shared_from_this) and returns false;
// it returns true when it is done. The task then completes; an error leaving
// the body faults it. Either way the state becomes Finished (-2).
//
// One party at a time drives the operation; MoveNext from inside the body is
// an InvalidOperationError.

#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    static constexpr int32_t Running = -1;
    static constexpr int32_t Finished = -2;

    // One step: true when the operation is done.
    using Body = std::function<bool(AsyncOperation& operation)>;

    // ArgumentNullError for an empty body. The operation has not run yet.
    AsyncOperation(std::shared_ptr<Object> first, std::shared_ptr<Object> second, std::shared_ptr<Object> third,
                   int32_t value, Body body);
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    int32_t State() const noexcept { return state_; }
    // For the body: where the next step resumes.
    void SetState(int32_t state) noexcept { state_ = state; }

    const std::shared_ptr<Object>& First() const noexcept { return first_; }
    const std::shared_ptr<Object>& Second() const noexcept { return second_; }
    const std::shared_ptr<Object>& Third() const noexcept { return third_; }
    int32_t Value() const noexcept { return value_; }
    const std::shared_ptr<CompletionTask>& Task() const noexcept { return task_; }

    // Runs the next step; nothing once finished.
    void MoveNext();

private:
    std::shared_ptr<Object> first_;
    std::shared_ptr<Object> second_;
    std::shared_ptr<Object> third_;
    int32_t value_;
    Body body_;
    int32_t state_ = Running;
    bool stepping_ = false;
    std::shared_ptr<CompletionTask> task_ = std::make_shared<CompletionTask>();
};

// Makes the operation, runs its first step on the calling thread and returns
// its task.
std::shared_ptr<CompletionTask> StartAsyncOperation(std::shared_ptr<Object> first, std::shared_ptr<Object> second,
                                                    std::shared_ptr<Object> third, int32_t value,
                                                    AsyncOperation::Body body);

} // namespace Veltor
