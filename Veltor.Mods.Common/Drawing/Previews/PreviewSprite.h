#pragma once

// One animation of an entity kind's preview, drawn before any entity of the
// kind exists: the animation (made for this record alone), where it sits
// relative to the preview's position, how it sorts among the preview's other
// sprites, and its palette (null: the preview's own).

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Offset.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Common {

struct PreviewSprite {
    using OffsetFunction = std::function<Int3Offset()>;
    using DepthFunction = std::function<int32_t()>;

    std::shared_ptr<SpriteAnimation> Animation;
    std::shared_ptr<const OffsetFunction> Offset;
    std::shared_ptr<const DepthFunction> Depth;
    std::shared_ptr<PaletteReference> Palette;

    // The shared functions of sprites drawn at the preview's position.
    static const std::shared_ptr<const OffsetFunction>& ZeroOffset();
    static const std::shared_ptr<const DepthFunction>& ZeroDepth();
};

} // namespace Veltor::Common
