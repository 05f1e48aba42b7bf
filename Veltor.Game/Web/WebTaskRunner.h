#pragma once

// The worker threads that web operations run on, so that no game or host
// thread ever waits for the network. An operation is started and left: the
// returned task finishes with it (faulted when an error leaves it), and
// nobody has to wait for it. Each job runs on one worker from start to end,
// so an operation has at most one request in flight.
//
// The runner owns its threads; destruction stops them after the jobs that
// are running have ended, and the queued jobs' tasks are cancelled. A job
// may hold the last reference to its own runner: destroyed on that worker,
// the runner lets the worker finish by itself instead of joining it.

#include "Veltor.Game/Support/Threading/CompletionTask.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltor {

class WebTaskRunner {
public:
    // ArgumentOutOfRangeError for fewer than one worker.
    explicit WebTaskRunner(int32_t workers = 2);
    ~WebTaskRunner();
    WebTaskRunner(const WebTaskRunner&) = delete;
    WebTaskRunner& operator=(const WebTaskRunner&) = delete;

    std::shared_ptr<CompletionTask> Start(std::function<void()> job);

private:
    struct Job {
        std::function<void()> Work;
        std::shared_ptr<CompletionTask> Task;
    };
    // What the workers share; each holds it, so it outlives the runner for a
    // worker the runner could not join.
    struct State {
        std::mutex Lock;
        std::condition_variable_any Wake;
        std::deque<Job> Queue;
    };

    static void RunWorker(State& state, std::stop_token stop);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::vector<std::jthread> workers_;
};

} // namespace Veltor
