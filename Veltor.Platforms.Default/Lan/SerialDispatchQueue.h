#pragma once

// One serial queue of tasks, some delayed, in due-time order (posting order
// among equal times). Either its own named thread runs them on the steady
// clock, or, without a thread, the owner runs what is due with RunDue on a
// clock of its own (tests advance a fake clock).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <thread>
#include <utility>

namespace Veltor::Platforms {

class SerialDispatchQueue {
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<int64_t()>;

    // With a thread: the steady clock. Without: the given clock, and the
    // owner calls RunDue.
    explicit SerialDispatchQueue(bool ownThread = true, Clock clock = {});
    ~SerialDispatchQueue();
    SerialDispatchQueue(const SerialDispatchQueue&) = delete;
    SerialDispatchQueue& operator=(const SerialDispatchQueue&) = delete;

    void Post(std::function<void()> task) { PostAfter(0, std::move(task)); }
    void PostAfter(int64_t delayMilliseconds, std::function<void()> task);
    // Runs every task due now, also those the tasks post that are due;
    // returns how many ran. Errors raised by tasks are logged.
    int32_t RunDue();
    int64_t Now() const;
    // The due time of the next task, if any.
    std::optional<int64_t> NextDue() const;

private:
    void RunLoop(std::stop_token stop);
    void RunOne(std::function<void()>& task);

    Clock clock_;
    mutable std::mutex lock_;
    std::condition_variable_any wake_;
    std::multimap<std::pair<int64_t, int64_t>, std::function<void()>> tasks_;
    int64_t sequence_ = 0;
    std::jthread thread_;
};

} // namespace Veltor::Platforms
