#pragma once

// Following an entity through the entities that replaced it (a unit that
// turned into another kind points to its successor). The walk stops after
// MaxReplacementSteps steps, so that a chain that loops back on itself ends.

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

inline constexpr int32_t MaxReplacementSteps = 64;

// The last entity of the chain that starts at the entity; null for null.
SimEntity* LatestReplacement(SimEntity* entity) noexcept;

} // namespace Veltor::Yarv2
