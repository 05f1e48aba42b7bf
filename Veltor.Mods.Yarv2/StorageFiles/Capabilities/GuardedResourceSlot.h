#pragma once

// Where a reply's caller keeps the guarded resource it was handed: set
// once, then taken once, or taken and disposed. Each take is one exchange
// with empty, so a resource is handed on or disposed exactly once.

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

class GuardedResource;

class GuardedResourceSlot {
public:
    GuardedResourceSlot() = default;
    explicit GuardedResourceSlot(std::shared_ptr<GuardedResource> resource) : resource_(std::move(resource)) {}
    GuardedResourceSlot(const GuardedResourceSlot&) = delete;
    GuardedResourceSlot& operator=(const GuardedResourceSlot&) = delete;

    void Set(std::shared_ptr<GuardedResource> resource) noexcept { resource_.store(std::move(resource)); }
    bool IsSet() const noexcept { return resource_.load() != nullptr; }
    // InvalidOperationError when empty.
    std::shared_ptr<GuardedResource> TakeOnce();
    void TakeAndDispose();

private:
    std::atomic<std::shared_ptr<GuardedResource>> resource_;
};

} // namespace Veltor::Yarv2
