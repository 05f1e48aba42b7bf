#pragma once

// Teardown that must not stop at the first failing step: each step runs
// through Guard, the first error is kept, and Rethrow raises it once every
// step has had its turn.

#include <exception>
#include <utility>

namespace Veltor {

class FirstError {
public:
    template <class F>
    void Guard(F&& step) noexcept {
        try {
            std::forward<F>(step)();
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    }

    // Keeps an error caught elsewhere when none is kept yet (null: nothing).
    void Record(std::exception_ptr error) noexcept {
        if (!first_) first_ = std::move(error);
    }

    bool Any() const noexcept { return static_cast<bool>(first_); }
    // The kept error, or null.
    const std::exception_ptr& Error() const noexcept { return first_; }

    // Raises the kept error, if any.
    void Rethrow() const {
        if (first_) std::rethrow_exception(first_);
    }

private:
    std::exception_ptr first_;
};

} // namespace Veltor
