/*
 * Maps a region from unscaled image pixels to sheet pixels and wraps it as a sprite.
 */
#include "Veltor.Game/Graphics/Interface/PanelRegionSprites.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

namespace Veltor {

std::shared_ptr<const SpriteFrame> PanelRegionSprites::ToSprite(const PanelRegion& region) const {
    if ((region.Flags & ~regionMask_) != 0) return nullptr;
    const int32_t s = scale_;
    // At density 2 the region (5, 3) of 10 x 8 is cut at (10, 6) as 20 x 16 and drawn at 0.5.
    return std::make_shared<const SpriteFrame>(SpriteFrame::CreateDefaultOffset(
        sheet_, Int2Pair(s * region.X, s * region.Y), Int2Pair(s * region.Width, s * region.Height),
        SpriteFrame::FullColourChannel, 1.0f / static_cast<float>(s)));
}

} // namespace Veltor
