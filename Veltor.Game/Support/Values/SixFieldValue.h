#pragma once

// Two numbers, two objects and two numbers carried together as one value, in
// the order given.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Veltor {

struct SixFieldValue {
    SixFieldValue(int32_t first, int32_t second, std::shared_ptr<Object> third, std::shared_ptr<Object> fourth,
                  int32_t fifth, int32_t sixth) noexcept
        : First(first), Second(second), Third(std::move(third)), Fourth(std::move(fourth)), Fifth(fifth), Sixth(sixth) {
    }

    int32_t First;
    int32_t Second;
    std::shared_ptr<Object> Third;
    std::shared_ptr<Object> Fourth;
    int32_t Fifth;
    int32_t Sixth;
};

} // namespace Veltor
