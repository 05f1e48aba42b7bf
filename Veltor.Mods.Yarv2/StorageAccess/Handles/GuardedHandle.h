#pragma once

// A value handed out once together with a token and a number; the holder
// of the value runs its release guard when it lets go.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class GuardedHandle {
public:
    GuardedHandle(std::shared_ptr<const void> value, std::shared_ptr<const void> token, int32_t number)
        : value_(std::move(value)), token_(std::move(token)), number_(number) {}

    const std::shared_ptr<const void>& Value() const noexcept { return value_; }
    const std::shared_ptr<const void>& Token() const noexcept { return token_; }
    int32_t Number() const noexcept { return number_; }
    bool HasValue() const noexcept { return value_ != nullptr; }

    // The value, which the handle no longer holds; InvalidOperationError when
    // it was taken already.
    std::shared_ptr<const void> TakeValue();
    // Runs the holder's guard when it has one, then lets go of it.
    static void Release(std::shared_ptr<RunOnceGuard>& holder);

private:
    std::shared_ptr<const void> value_;
    std::shared_ptr<const void> token_;
    int32_t number_;
};

} // namespace Veltor::Yarv2
