#pragma once

namespace Veltor {

class CompletionTask;

// An owner-thread dispatcher that can wait for a task on behalf of its
// owner thread (running the owner's posted work meanwhile, so that a task
// needing the owner thread can finish). Content teardown hands it the tasks
// of stopping services; without it those tasks must be finished already.
class CompletionWaiter {
public:
    virtual ~CompletionWaiter() = default;

    // Returns once the task is finished; raises the task's first error when
    // it faulted and OperationCanceledError when it was cancelled.
    virtual void WaitForCompletion(CompletionTask& task) = 0;

protected:
    CompletionWaiter() = default;
    CompletionWaiter(const CompletionWaiter&) = default;
    CompletionWaiter& operator=(const CompletionWaiter&) = default;
};

} // namespace Veltor
