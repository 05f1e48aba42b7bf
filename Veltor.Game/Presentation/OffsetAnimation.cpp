/*
 * Draws an entity's animation and measures its screen bounds, both from the entity's centre and
 * the offset callback; neither consults the disabled check, which is left to IsVisible.
 */
#include "Veltor.Game/Presentation/OffsetAnimation.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor {

std::vector<SpriteDrawItem> OffsetAnimation::Render(const SimEntity& entity,
                                                    std::optional<PaletteReference> palette) const {
    Int3Position centre = entity.CenterPosition();
    Int3Offset offset = OffsetAt(centre);
    // The depth callback gets the placed point, not the centre; without a callback the depth
    // offset is 0.
    int32_t z = zOffset_ ? zOffset_(centre + offset) : 0;
    return animation_->Render(centre, offset, z, std::move(palette));
}

IntRect OffsetAnimation::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    Int3Position centre = entity.CenterPosition();
    return animation_->ScreenBounds(renderer, centre, OffsetAt(centre));
}

} // namespace Veltor
