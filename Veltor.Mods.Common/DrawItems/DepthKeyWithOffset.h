#pragma once

// A depth key relative to an entity's centre: bias + (centre - position).Y
// + (centre - position).Z, wrapping in 32 bits. Bound to an entity and a
// bias as an animation's depth function (which gets the centre plus the
// animation's offset), it is bias - (offset.Y + offset.Z) wherever the
// entity stands.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

int32_t DepthKeyWithOffset(const SimEntity& entity, Int3Position position, int32_t bias);

// The depth function of a placed animation of the entity, which must
// outlive it.
std::function<int32_t(Int3Position)> DepthKeyFunction(const SimEntity& entity, int32_t bias);

} // namespace Veltor::Common
