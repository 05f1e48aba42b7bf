#pragma once

// What drawing in the shown world needs of the world presenter: its
// conversions from world units to the pixel plane of the world pass, its
// camera's conversion from that plane to view pixels, and the world's tint.
// The world presenter implements it; renderables draw through it, and
// through the batch renderer in its static slot.

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <optional>

namespace Veltor {

class QuadBatchRenderer;

class WorldDrawView {
public:
    virtual ~WorldDrawView() = default;

    // (x W / S, (y - z) H / S, y H / S), unrounded.
    virtual Float3Vector ScreenPositionWithDepth(Int3Position position) const = 0;
    // The same with X and Y rounded half to even.
    virtual Float3Vector ScreenPixelPositionWithDepth(Int3Position position) const = 0;
    // A world vector on the pixel plane: (W x / S, H (y - z) / S, H z / S).
    virtual Float3Vector ScreenVector(Int3Offset vector) const = 0;
    // A point of the pixel plane in view pixels (the camera's offset, zoom
    // and pixel scale applied, truncated).
    virtual Int2Pair WorldToScreenScaledF(Float3Vector worldPixel) const = 0;
    // The world's tint at the position, when the world has a tint provider.
    virtual std::optional<Float3Vector> WorldTint(Int3Position position) const = 0;

    // The batch renderer of the static slot; NullReferenceError when the
    // slot is empty.
    static QuadBatchRenderer& Renderer();

protected:
    WorldDrawView() = default;
    WorldDrawView(const WorldDrawView&) = default;
    WorldDrawView& operator=(const WorldDrawView&) = default;
};

} // namespace Veltor
