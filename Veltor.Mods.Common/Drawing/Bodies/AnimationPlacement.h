#pragma once

// Ties a sprite animation to a place in the world: where it is (asked
// again at every use, so an animation on a moving entity follows it without
// being rebuilt), the depth offset for that place and the palette handed to
// the animation unchanged. The render operations ask the position first
// and hand it to the depth function; the bounds ask only the position.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Veltor {
class SpriteAnimation;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class AnimationPlacement {
public:
    using PositionFunction = std::function<Int3Position()>;
    using DepthFunction = std::function<int32_t(Int3Position)>;

    // The animation must outlive the placement. ArgumentNullError for an
    // empty function.
    AnimationPlacement(const SpriteAnimation& animation, PositionFunction position, DepthFunction depth,
                       std::optional<PaletteReference> palette);

    // The current frame as screen sprites at the place's view position
    // moved by the offset, at the scale, unrotated.
    RenderableList Render(const WorldRenderer& renderer, Int3Offset offset, float scale) const;
    // The current frame as world sprites at the place moved by the offset.
    RenderableList RenderUnscaled(Int3Offset offset) const;
    // Exactly one rectangle: the frame's screen bounds at the place moved by
    // the offset.
    std::vector<IntRect> ScreenBounds(const WorldRenderer& renderer, Int3Offset offset) const;

    const SpriteAnimation& Animation() const noexcept { return *animation_; }

private:
    const SpriteAnimation* animation_;
    PositionFunction position_;
    DepthFunction depth_;
    std::optional<PaletteReference> palette_;
};

} // namespace Veltor::Common
