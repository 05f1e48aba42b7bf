#pragma once

// A result that arrives later: a value or an error, set once by whoever
// does the work, and one continuation that runs when it arrives (on the
// thread that sets it, or at once when it is there already). Copies share
// the same state.

#include "Veltor.Game/Support/Errors.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Veltor::iOS {

template <class T>
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    static AsyncOperation Completed(T value) {
        AsyncOperation operation;
        operation.Complete(std::move(value));
        return operation;
    }
    static AsyncOperation Failed(std::exception_ptr error) {
        AsyncOperation operation;
        operation.Fail(std::move(error));
        return operation;
    }

    void Complete(T value) { Finish(std::optional<T>(std::move(value)), nullptr); }
    void Fail(std::exception_ptr error) { Finish(std::nullopt, std::move(error)); }

    bool IsDone() const {
        std::lock_guard lock(state_->lock);
        return state_->done;
    }
    // Blocks until done; the value, or the error raised again.
    T Get() const {
        std::unique_lock lock(state_->lock);
        state_->changed.wait(lock, [&] { return state_->done; });
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }
    // InvalidOperationError for a second continuation.
    void Then(std::function<void(const AsyncOperation&)> continuation) {
        std::unique_lock lock(state_->lock);
        if (state_->continuation) throw InvalidOperationError("The operation has a continuation already.");
        if (!state_->done) {
            state_->continuation = std::move(continuation);
            return;
        }
        lock.unlock();
        continuation(*this);
    }

private:
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::function<void(const AsyncOperation&)> continuation;
    };

    void Finish(std::optional<T> value, std::exception_ptr error) {
        std::function<void(const AsyncOperation&)> continuation;
        {
            std::lock_guard lock(state_->lock);
            if (state_->done) throw InvalidOperationError("The operation has finished already.");
            state_->done = true;
            if (value) state_->value.emplace(std::move(*value));
            state_->error = std::move(error);
            continuation = std::move(state_->continuation);
        }
        state_->changed.notify_all();
        if (continuation) continuation(*this);
    }

    std::shared_ptr<State> state_;
};

} // namespace Veltor::iOS
