#pragma once

// The base of lazy sequences that serve as their own first enumerator: the
// first begin() on the thread that created the object walks the object
// itself; any later begin(), or one on another thread, walks a fresh
// enumerator, so every pass starts afresh. Reset is not supported.
//
// The derived class D provides, for the steps of one pass:
//     void StartPass();            // set up the pass (the first step)
//     void ResumePass();           // move on from the element last yielded
//     bool Advance();              // find the next element; false at the end
//     void EndPass() noexcept;     // drop what the pass holds
//     std::unique_ptr<D> NewPass() const;  // a fresh enumerator (state Ready)
//     const T& Current() const;
// An error in a step ends the pass and reaches the caller.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/PassIterator.h"

#include <cstdint>
#include <thread>

namespace Veltor {

template <class D>
class FirstPassSequence {
public:
    FirstPassSequence(const FirstPassSequence&) = delete;
    FirstPassSequence& operator=(const FirstPassSequence&) = delete;

    PassIterator<D> begin() {
        if (state_ == State::Created && creatingThread_ == std::this_thread::get_id()) {
            state_ = State::Ready;
            return PassIterator<D>::Start(&Self(), nullptr);
        }
        return PassIterator<D>::Start(nullptr, Self().NewPass());
    }
    EnumeratorSentinel end() const noexcept { return {}; }

    bool MoveNext() {
        try {
            switch (state_) {
            case State::Ready:
                state_ = State::Finished;
                Self().StartPass();
                state_ = State::InLoop;
                break;
            case State::Suspended:
                state_ = State::InLoop;
                Self().ResumePass();
                break;
            default: return false;
            }
            if (Self().Advance()) {
                state_ = State::Suspended;
                return true;
            }
        } catch (...) {
            Dispose();
            throw;
        }
        Dispose();
        return false;
    }

    [[noreturn]] void Reset() { throw NotSupportedError("A lazy sequence cannot be reset."); }

    void Dispose() noexcept {
        if (state_ != State::Suspended && state_ != State::InLoop) return;
        state_ = State::Finished;
        Self().EndPass();
    }

protected:
    // The steps of a pass: -2 created and not yet handed out, 0 ready, -1
    // finished (or starting), -3 looking for the next element, 1 suspended
    // after yielding one.
    enum class State : int32_t { Created = -2, Ready = 0, Finished = -1, InLoop = -3, Suspended = 1 };

    explicit FirstPassSequence(State state) : state_(state), creatingThread_(std::this_thread::get_id()) {}
    ~FirstPassSequence() = default;

private:
    D& Self() noexcept { return static_cast<D&>(*this); }

    State state_;
    std::thread::id creatingThread_;
};

} // namespace Veltor
