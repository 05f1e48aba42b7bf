#pragma once

// A lazy sequence written as a coroutine:
//
//     Generator<int> Count(int n) { for (int i = 0; i < n; ++i) co_yield i; }
//
// Nothing runs until the sequence is enumerated, and each step runs the body
// only up to the next co_yield. A generator is a single pass: enumerating it
// a second time raises NotSupportedError. Destroying it early ends the body
// (its locals are destroyed), which is how a consumer that stops early
// disposes of it. An exception thrown by the body reaches the consumer at the
// step that raised it.
//
// Each item is the generator's own (copied or moved from what the body
// yielded) until the next step, so the consumer may move it out: a body that
// passes on another sequence's items hands each on with
//
//     for (T& item : inner) co_yield std::move(item);
//
// at the cost of a move rather than a copy. Frames come from a block pool of
// their own: drawing walks some of these sequences for every entity in view
// in every frame.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Memory/BlockPool.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace Veltor {

// The tag of the block pool that generator frames come from.
struct GeneratorFrames {};

template <class T>
class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return BlockPool<GeneratorFrames>::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool<GeneratorFrames>::Free(frame, size);
        }

        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class U>
        std::suspend_always yield_value(U&& value) {
            current.emplace(std::forward<U>(value));
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct Sentinel {};

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = T&;
        using pointer = T*;

        Iterator() = default;
        explicit Iterator(Handle h) : handle_(h) {}
        T& operator*() const { return *handle_.promise().current; }
        T* operator->() const { return &*handle_.promise().current; }
        Iterator& operator++() {
            Advance(handle_);
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, Sentinel) noexcept { return !it.handle_ || it.handle_.done(); }

    private:
        Handle handle_{};
    };

    Generator() = default;
    Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, {})), started_(other.started_) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
            started_ = other.started_;
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() {
        if (handle_) handle_.destroy();
    }

    // Starts the enumeration; a second call raises NotSupportedError.
    Iterator begin() {
        if (started_) throw NotSupportedError("The sequence cannot be enumerated more than once.");
        started_ = true;
        if (!handle_) return Iterator();
        Advance(handle_);
        return Iterator(handle_);
    }
    Sentinel end() const noexcept { return {}; }

private:
    explicit Generator(Handle h) : handle_(h) {}

    static void Advance(Handle h) {
        h.promise().current.reset();
        h.resume();
        if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, {}));
    }

    Handle handle_{};
    bool started_ = false;
};

} // namespace Veltor
