#pragma once

// The debug view of a mounted emitter's points: a cross of two lines per
// point, 256 units long along Y and along X, lime while the emitter is
// enabled and gainsboro while it is disabled.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class MountedEmitter;

inline constexpr int32_t EmissionMarkerHalfLength = 128;

RenderableList EmissionMarkers(const MountedEmitter& emitter, const SimEntity& entity);

} // namespace Veltor::Common
