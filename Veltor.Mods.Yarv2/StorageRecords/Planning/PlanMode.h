#pragma once

// How a commit is carried out, which also picks the entry table it is
// checked against: mode 2 when the second stage is written too.

#include <cstdint>

namespace Veltor::Yarv2 {

enum class PlanMode : int32_t {
    Mode1 = 1,
    Mode2 = 2,
};

constexpr bool IsDefined(PlanMode mode) noexcept { return mode == PlanMode::Mode1 || mode == PlanMode::Mode2; }

} // namespace Veltor::Yarv2
