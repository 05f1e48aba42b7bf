/*
 * Turns one animation into renderables in two ways: Render projects the place to the screen first,
 * while RenderUnscaled stays in world coordinates and wraps each sprite itself.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/AnimationPlacement.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

AnimationPlacement::AnimationPlacement(const SpriteAnimation& animation, PositionFunction position, DepthFunction depth,
                                       std::optional<PaletteReference> palette)
    : animation_(&animation), position_(std::move(position)), depth_(std::move(depth)), palette_(std::move(palette)) {
    // The arguments have been moved from by now, so the checks must read the members.
    if (!position_) throw ArgumentNullError("position");
    if (!depth_) throw ArgumentNullError("depth");
}

RenderableList AnimationPlacement::Render(const WorldRenderer& renderer, Int3Offset offset, float scale) const {
    // One answer serves both the depth and the projection, so the two cannot disagree if the
    // position function changes its result between calls.
    const Int3Position at = position_();
    const int32_t depth = depth_(at);
    // The offset is left out of this point because the animation receives it separately.
    const Int2Pair view = renderer.Viewport().WorldToScreenScaled(renderer.ScreenPixelPosition(at));
    return animation_->RenderUI(renderer, view, offset, depth, palette_, scale, 0.0f);
}

RenderableList AnimationPlacement::RenderUnscaled(Int3Offset offset) const {
    const Int3Position at = position_();
    RenderableList result;
    for (SpriteDrawItem& item : animation_->Render(at, offset, depth_(at), palette_))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

std::vector<IntRect> AnimationPlacement::ScreenBounds(const WorldRenderer& renderer, Int3Offset offset) const {
    return {animation_->ScreenBounds(renderer, position_(), offset)};
}

} // namespace Veltor::Common
