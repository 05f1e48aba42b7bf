#pragma once

#include <cstdint>

namespace Veltor::Common {

// How well a participant's supply covers its demand. The values are flag
// bits so that rules can name a set of states in one mask (3 is unused).
enum class SupplyState : int32_t {
    Normal = 1,   // supply covers demand
    Low = 2,      // short, but above half of the demand
    Critical = 4, // at half of the demand or below
};

} // namespace Veltor::Common
