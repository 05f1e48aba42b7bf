#pragma once

// One cached character of a font.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <optional>

namespace Veltor {

struct GlyphInfo {
    // None for characters without pixels (a space, or what the face cannot render).
    std::optional<SpriteFrame> Sprite;
    // Pen advance in device pixels.
    float Advance = 0;
    // The glyph's top-left relative to the pen on the baseline, in device pixels.
    Int2Pair Offset;
};

} // namespace Veltor
