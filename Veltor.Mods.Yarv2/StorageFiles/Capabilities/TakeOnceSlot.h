#pragma once

// An object that can be taken out once. The take is one exchange with
// empty, so of two racing takers exactly one gets the object.

#include "Veltor.Game/Support/Errors.h"

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

template <typename T>
class TakeOnceSlot {
public:
    // ArgumentNullError without content.
    explicit TakeOnceSlot(std::shared_ptr<T> content) {
        if (!content) throw ArgumentNullError("content", "A single-use slot needs its content.");
        content_.store(std::move(content));
    }
    TakeOnceSlot(const TakeOnceSlot&) = delete;
    TakeOnceSlot& operator=(const TakeOnceSlot&) = delete;

    // InvalidOperationError once taken.
    std::shared_ptr<T> Take() {
        std::shared_ptr<T> taken = content_.exchange(nullptr);
        if (!taken) throw InvalidOperationError("The single-use slot was taken already.");
        return taken;
    }
    bool IsSet() const noexcept { return content_.load() != nullptr; }

private:
    std::atomic<std::shared_ptr<T>> content_;
};

} // namespace Veltor::Yarv2
