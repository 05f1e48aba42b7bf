#pragma once

#include <atomic>
#include <thread>

namespace Veltor::Platforms {

// The base of objects bound to one thread (the device window, the GL device
// and every GL object): it records its owner and refuses calls from any
// other thread.
class OwnerThreadGuard {
public:
    // Hands the object to the calling thread: from now on only it may use it.
    void AdoptCurrentThread() noexcept { owner_.store(std::this_thread::get_id()); }
    // InvalidOperationError when the calling thread is not the owner.
    void CheckThread() const;
    bool IsOwnerThread() const noexcept { return owner_.load() == std::this_thread::get_id(); }

protected:
    // The creating thread becomes the owner.
    OwnerThreadGuard() noexcept : owner_(std::this_thread::get_id()) {}
    ~OwnerThreadGuard() = default;
    OwnerThreadGuard(const OwnerThreadGuard&) = delete;
    OwnerThreadGuard& operator=(const OwnerThreadGuard&) = delete;

private:
    std::atomic<std::thread::id> owner_;
};

} // namespace Veltor::Platforms
