#pragma once

#include <cstddef>
#include <exception>
#include <new>
#include <semaphore>
#include <type_traits>
#include <utility>

namespace Veltor::Platforms {

class RenderThreadContext;

// One call queued for the render thread: a small callable with its
// arguments copied in, stored inside the message (so a call allocates
// nothing), and for sent calls the signal the caller waits on. Messages are
// pooled by their context and reused.
class RenderMessage {
public:
    static constexpr std::size_t StorageSize = 128;

    explicit RenderMessage(RenderThreadContext& owner) : owner_(owner) {}
    ~RenderMessage() { Reset(); }
    RenderMessage(const RenderMessage&) = delete;
    RenderMessage& operator=(const RenderMessage&) = delete;

    // posted: the caller does not wait, and a failure becomes the context's.
    template <class F>
    void SetCallback(F&& callable, bool posted) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= StorageSize, "render-thread call arguments are small records");
        static_assert(alignof(Fn) <= alignof(std::max_align_t));
        Reset();
        ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(callable));
        run_ = [](void* p) { (*static_cast<Fn*>(p))(); };
        destroy_ = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
        posted_ = posted;
    }

    // On the render thread: runs the call and releases its arguments. A
    // posted message then goes back to the pool (its failure recorded by the
    // context); a sent one wakes its caller, who takes the message over.
    void Execute();
    // On the sending thread: waits for Execute and raises the call's error
    // unchanged.
    void AwaitResult();
    // Drops the callable without running it.
    void Reset() noexcept;

private:
    RenderThreadContext& owner_;
    alignas(std::max_align_t) std::byte storage_[StorageSize];
    void (*run_)(void*) = nullptr;
    void (*destroy_)(void*) = nullptr;
    bool posted_ = false;
    std::binary_semaphore signal_{0};
    std::exception_ptr failure_;
};

} // namespace Veltor::Platforms
