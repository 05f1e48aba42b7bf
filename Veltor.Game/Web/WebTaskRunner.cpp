/*
 * Runs queued jobs on a fixed set of threads that share one lock, wake signal and queue. Start
 * pairs a job with a completion task, queues both and returns the task at once; a worker takes the
 * pair from the front and settles the task by how the job ends. The destructor asks for the stop
 * first, then waits, then cancels what is left in the queue.
 */
#include "Veltor.Game/Web/WebTaskRunner.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

namespace Veltor {

WebTaskRunner::WebTaskRunner(int32_t workers) {
    if (workers < 1) throw ArgumentOutOfRangeError("workers", "A web task runner needs at least one worker.");
    for (int32_t i = 0; i < workers; ++i)
        workers_.emplace_back([state = state_](std::stop_token stop) { RunWorker(*state, stop); });
}

WebTaskRunner::~WebTaskRunner() {
    for (auto& worker : workers_) worker.request_stop();
    state_->Wake.notify_all();
    for (auto& worker : workers_) {
        // Joining the worker this runs on would never return.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else if (worker.joinable())
            worker.join();
    }
    // Emptied once the joined workers are gone, and swapped out so that Cancel runs without the
    // queue's lock held.
    std::deque<Job> queued;
    {
        std::lock_guard guard(state_->Lock);
        queued.swap(state_->Queue);
    }
    for (auto& job : queued) job.Task->Cancel();
}

std::shared_ptr<CompletionTask> WebTaskRunner::Start(std::function<void()> job) {
    if (!job) throw ArgumentNullError("job");
    auto task = std::make_shared<CompletionTask>();
    {
        std::lock_guard guard(state_->Lock);
        state_->Queue.push_back(Job{std::move(job), task});
    }
    state_->Wake.notify_one();
    return task;
}

void WebTaskRunner::RunWorker(State& state, std::stop_token stop) {
    SetCurrentThreadName("Web worker");
    while (true) {
        Job job;
        {
            std::unique_lock guard(state.Lock);
            // The wait returns the predicate's value, which is true when a stop comes while jobs
            // are queued; the second test leaves those jobs for the destructor to cancel.
            if (!state.Wake.wait(guard, stop, [&state] { return !state.Queue.empty(); }) || stop.stop_requested())
                return;
            job = std::move(state.Queue.front());
            state.Queue.pop_front();
        }
        try {
            job.Work();
            job.Task->Complete();
        } catch (...) {
            job.Task->Fault({std::current_exception()});
        }
    }
}

} // namespace Veltor
