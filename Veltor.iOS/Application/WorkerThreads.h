#pragma once

// The threads an owner starts for work off the main thread. Each runs one
// task under the unhandled-error guard and is joined by the owner: when it
// is gone (the destructor) or when the owner asks (JoinAll). Finished
// threads are joined when the next one starts.

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace Veltor::iOS {

class WorkerThreads {
public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { JoinAll(); }

    // The name (at most 15 bytes kept) is the thread's name.
    void Run(std::string name, std::function<void()> task);
    void JoinAll();

private:
    struct Worker {
        std::jthread thread;
        bool finished = false;
    };
    std::mutex lock_;
    std::list<Worker> workers_;
};

} // namespace Veltor::iOS
