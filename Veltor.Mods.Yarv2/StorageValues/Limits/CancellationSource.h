#pragma once

// A request to stop a long storage operation, made on any thread and seen
// by the operation at its next interruption check.

#include <atomic>
#include <cstdint>

namespace Veltor::Yarv2 {

class CancellationSource {
public:
    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    // Released, so that what the requester did before is visible to the
    // operation that sees the request. Requesting twice is harmless.
    void Cancel() noexcept { state_.store(1, std::memory_order_release); }
    // Read with acquire ordering, the other half of Cancel.
    bool IsCancellationRequested() const noexcept { return state_.load(std::memory_order_acquire) != 0; }

private:
    std::atomic<int32_t> state_{0};
};

} // namespace Veltor::Yarv2
