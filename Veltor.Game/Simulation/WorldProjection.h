#pragma once

// The projection of world positions onto the world's pixel plane (the
// unzoomed plane the world view draws in), as the world presenter computes
// it. Components that report screen bounds of their entity get it from the
// presenter.

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor {

class WorldProjection {
public:
    virtual ~WorldProjection() = default;
    // World pixels, unrounded.
    virtual Float2Vector ScreenPosition(Int3Position position) const = 0;
    // The same rounded to whole pixels, halves to even.
    virtual Int2Pair ScreenPixelPosition(Int3Position position) const = 0;

protected:
    WorldProjection() = default;
    WorldProjection(const WorldProjection&) = default;
    WorldProjection& operator=(const WorldProjection&) = default;
};

} // namespace Veltor
