/*
 * Lays out a row of sprites from a single animation, switching its sequence as the row goes along.
 * The empty sequence is played first because its frame fixes both the starting corner and the
 * default step; after that the callback names the sequence for each pip. The animation is shared
 * state, and it is left on whichever sequence was played last.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

Int2Pair PipRow::CentredCorner(Int2Pair point, const SpriteFrame& frame) noexcept {
    const Float3Vector& size = frame.Size();
    // A 15 by 9 frame on point (100, 50) takes off 7 and 4, which gives the corner (93, 46).
    return point - Int2Pair(SaturatingCast<int32_t>(size.X * 0.5f), SaturatingCast<int32_t>(size.Y * 0.5f));
}

// The row is taken by value so that the coroutine keeps its own copy, but its two string views
// still refer to the caller's texts.
Generator<RenderablePtr> PipRow::Render(PipRow row, SpriteAnimation& animation, const SimEntity& entity,
                                        WorldRenderer& renderer, Int2Pair point, int64_t count, SequenceOf sequenceOf) {
    if (count < 1) co_return;
    animation.PlayRepeating(row.EmptySequence);
    const std::optional<PaletteReference> palette = EffectPalette(renderer, row.Palette);
    const std::shared_ptr<const SpriteFrame> first = animation.CurrentSprite();
    const Int2Pair step =
        row.Spacing != Int2Pair() ? row.Spacing : Int2Pair(SaturatingCast<int32_t>(first->Size().X), 0);
    Int2Pair corner = CentredCorner(point, *first);
    // A pip of the sequence played last shows the same frame: the sequence
    // is looked up by name only where the row changes sequence.
    std::string played(row.EmptySequence);
    std::shared_ptr<const SpriteFrame> sprite = first;
    for (int64_t pip = 0; pip < count; ++pip) {
        std::string sequence = sequenceOf(pip);
        // With five pips of which the first three are full, the animation is switched twice: at
        // pip 0 to full and at pip 3 back to empty.
        if (sequence != played) {
            animation.PlayRepeating(sequence);
            sprite = animation.CurrentSprite();
            played = std::move(sequence);
        }
        co_yield std::make_shared<const ScreenSpriteRenderable>(sprite, entity.CenterPosition(), corner, 0, palette,
                                                                1.0f, 1.0f, 0.0f);
        corner += step;
    }
}

} // namespace Veltor::Common
