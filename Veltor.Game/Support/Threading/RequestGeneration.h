#pragma once

// Tells each step of an asynchronous request whether it is still wanted: a
// step remembers the generation it started in and, when it completes on
// whatever thread, asks whether that generation is still current. Stop
// makes every such check fail from then on, the new generation included.
// Atomic reads and changes only, no lock.

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor {

class RequestGeneration {
public:
    RequestGeneration() = default;
    RequestGeneration(const RequestGeneration&) = delete;
    RequestGeneration& operator=(const RequestGeneration&) = delete;

    static std::shared_ptr<RequestGeneration> Create() { return std::make_shared<RequestGeneration>(); }

    int32_t Generation() const noexcept { return generation_.load(std::memory_order_acquire); }

    bool IsCurrent(int32_t generation) const noexcept {
        if (stopped_.load(std::memory_order_acquire) != 0) return false;
        return generation_.load(std::memory_order_acquire) == generation;
    }

    // Only the first call moves the generation on.
    void Stop() noexcept {
        if (stopped_.exchange(1, std::memory_order_acq_rel) == 0) generation_.fetch_add(1, std::memory_order_acq_rel);
    }

private:
    std::atomic<int32_t> generation_{0};
    std::atomic<int32_t> stopped_{0};
};

} // namespace Veltor
