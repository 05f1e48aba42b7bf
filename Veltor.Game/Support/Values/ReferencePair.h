#pragma once

// Two objects carried together as one value, in the order given.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <utility>

namespace Veltor {

struct ReferencePair {
    ReferencePair(std::shared_ptr<Object> first, std::shared_ptr<Object> second) noexcept
        : First(std::move(first)), Second(std::move(second)) {}

    std::shared_ptr<Object> First;
    std::shared_ptr<Object> Second;
};

} // namespace Veltor
