/*
 * Drives a body step by step and settles its task once. A step returning false leaves the
 * operation waiting for the next MoveNext; true or an exception finishes it, after which further
 * calls do nothing.
 */
#include "Veltor.Game/Support/Threading/AsyncOperation.h"

#include "Veltor.Game/Support/Errors.h"

#include <exception>
#include <utility>
#include <vector>

namespace Veltor {

AsyncOperation::AsyncOperation(std::shared_ptr<Object> first, std::shared_ptr<Object> second,
                               std::shared_ptr<Object> third, int32_t value, Body body)
    : first_(std::move(first)), second_(std::move(second)), third_(std::move(third)), value_(value),
      body_(std::move(body)) {
    if (!body_) throw ArgumentNullError("body");
}

void AsyncOperation::MoveNext() {
    if (state_ == Finished) return;
    if (stepping_) throw InvalidOperationError("The asynchronous operation is already running a step.");
    stepping_ = true;
    bool done = false;
    std::exception_ptr error;
    try {
        done = body_(*this);
    } catch (...) {
        // Kept for later, so that a failed step clears `stepping_` and finishes like a successful
        // one; the error reaches the task, not the caller of MoveNext.
        error = std::current_exception();
    }
    stepping_ = false;
    if (!done && error == nullptr) return;
    state_ = Finished;
    // Lets go of whatever the body holds, which may be the last reference to
    // this operation: nothing below touches a member.
    Body finished = std::move(body_);
    // The local copy keeps the task alive while it is settled, even if the operation is destroyed
    // meanwhile.
    std::shared_ptr<CompletionTask> task = task_;
    if (error != nullptr)
        task->Fault(std::vector<std::exception_ptr>{error});
    else
        task->Complete();
}

std::shared_ptr<CompletionTask> StartAsyncOperation(std::shared_ptr<Object> first, std::shared_ptr<Object> second,
                                                    std::shared_ptr<Object> third, int32_t value,
                                                    AsyncOperation::Body body) {
    auto operation =
        std::make_shared<AsyncOperation>(std::move(first), std::move(second), std::move(third), value, std::move(body));
    // A body that never waits has finished by now, so the returned task is already settled.
    operation->MoveNext();
    return operation->Task();
}

} // namespace Veltor
