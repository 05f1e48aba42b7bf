#include "Veltor.Game/Web/WebTaskRunner.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/ThreadName.h"

namespace Veltor {

WebTaskRunner::WebTaskRunner(int32_t workers) {
    if (workers < 1)
        throw ArgumentOutOfRangeError("workers", "A web task runner needs at least one worker.");
    for (int32_t i = 0; i < workers; ++i)
        workers_.emplace_back([this](std::stop_token stop) { RunWorker(stop); });
}

WebTaskRunner::~WebTaskRunner() {
    for (auto& worker : workers_)
        worker.request_stop();
    wake_.notify_all();
    workers_.clear();
    for (auto& job : queue_)
        job.Task->Cancel();
}

std::shared_ptr<CompletionTask> WebTaskRunner::Start(std::function<void()> job) {
    if (!job)
        throw ArgumentNullError("job");
    auto task = std::make_shared<CompletionTask>();
    {
        std::lock_guard guard(lock_);
        queue_.push_back(Job{std::move(job), task});
    }
    wake_.notify_one();
    return task;
}

void WebTaskRunner::RunWorker(std::stop_token stop) {
    SetCurrentThreadName("Web worker");
    while (true) {
        Job job;
        {
            std::unique_lock guard(lock_);
            if (!wake_.wait(guard, stop, [this] { return !queue_.empty(); }) || stop.stop_requested())
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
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
