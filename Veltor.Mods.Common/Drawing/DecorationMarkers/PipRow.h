#pragma once

// A row of pips drawn with one animation: the pip decorations only choose
// how many pips there are and which sequence each one shows. Each pip is
// the first frame of its sequence as a screen sprite; the row starts with
// the empty sequence's frame centred on the point and steps by the spacing,
// or by the frame's width to the right when the spacing is (0, 0).

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
class SpriteAnimation;
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

struct PipRow {
    // The sequence of pip i, asked once per pip, in order.
    using SequenceOf = std::function<std::string(int64_t pip)>;

    std::string_view EmptySequence;
    std::string_view Palette;
    Int2Pair Spacing;

    // The pips 0 .. count - 1 (none for a count below 1). The animation,
    // the entity, the renderer and the texts must outlive the sequence.
    static Generator<RenderablePtr> Render(PipRow row, SpriteAnimation& animation, const SimEntity& entity,
                                           WorldRenderer& renderer, Int2Pair point, int64_t count,
                                           SequenceOf sequenceOf);

    // The top-left corner that centres the frame on the point: the point
    // less each half of the frame's size, truncated toward zero.
    static Int2Pair CentredCorner(Int2Pair point, const SpriteFrame& frame) noexcept;
};

} // namespace Veltor::Common
