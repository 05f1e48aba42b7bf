/*
 * Runs each task on its own thread and keeps that thread in a list until it is joined. A worker
 * marks itself finished under the lock, so joins must happen with the lock free.
 */
#include "Veltor.iOS/Application/WorkerThreads.h"

#include "Veltor.iOS/UIKit/UnhandledErrors.h"

#include <pthread.h>

namespace Veltor::iOS {

void WorkerThreads::Run(std::string name, std::function<void()> task) {
    std::list<Worker> done;
    std::lock_guard lock(lock_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        auto next = std::next(it);
        if (it->finished) done.splice(done.end(), workers_, it);
        it = next;
    }
    Worker& worker = workers_.emplace_back();
    // The captured reference stays valid because list nodes keep their address when they are
    // spliced or swapped into another list.
    worker.thread = std::jthread([this, &worker, name = std::move(name), task = std::move(task)] {
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        UnhandledErrors::RunGuarded(task);
        std::lock_guard finishedLock(lock_);
        worker.finished = true;
    });
    // The lock is released before `done` joins the finished threads.
}

void WorkerThreads::JoinAll() {
    std::list<Worker> all;
    {
        std::lock_guard lock(lock_);
        all.swap(workers_);
    }
    all.clear();
}

} // namespace Veltor::iOS
