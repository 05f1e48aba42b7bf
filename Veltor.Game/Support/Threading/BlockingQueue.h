#pragma once

// A first-in first-out queue for any number of producers and consumers with
// a timed take. After CompleteAdding further adds are refused, and the queue
// counts as completed once it is empty as well.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace Veltor {

template <class T>
class BlockingQueue {
public:
    // False (and nothing queued) once adding was completed.
    bool TryAdd(T value) {
        {
            std::lock_guard lock(lock_);
            if (addingCompleted_) return false;
            items_.push_back(std::move(value));
        }
        changed_.notify_one();
        return true;
    }

    // The oldest item, waiting at most `timeoutMs` (0: no wait) for one.
    std::optional<T> TryTake(int64_t timeoutMs) {
        std::unique_lock lock(lock_);
        if (timeoutMs > 0)
            changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return !items_.empty() || addingCompleted_; });
        if (items_.empty()) return std::nullopt;
        T value = std::move(items_.front());
        items_.pop_front();
        return value;
    }

    void CompleteAdding() {
        {
            std::lock_guard lock(lock_);
            addingCompleted_ = true;
        }
        changed_.notify_all();
    }

    bool IsAddingCompleted() const {
        std::lock_guard lock(lock_);
        return addingCompleted_;
    }
    bool IsCompleted() const {
        std::lock_guard lock(lock_);
        return addingCompleted_ && items_.empty();
    }
    std::size_t Count() const {
        std::lock_guard lock(lock_);
        return items_.size();
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<T> items_;
    bool addingCompleted_ = false;
};

} // namespace Veltor
