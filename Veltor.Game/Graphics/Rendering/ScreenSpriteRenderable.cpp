/*
 * Draws one sprite at a fixed pixel position in the view and reports the rectangle it covers. The
 * constructor settles the sprite and palette once and nothing changes afterwards, so drawing and
 * the bounds methods can run in any order. Render turns the kept palette into an index and queues
 * a quad on the screen batch, while the debug outline and ScreenBounds both start from TopLeft.
 */
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

ScreenSpriteRenderable::ScreenSpriteRenderable(std::shared_ptr<const SpriteFrame> sprite, Int3Position position,
                                               Int2Pair viewPosition, int32_t zOffset,
                                               std::optional<PaletteReference> palette, float scale, float alpha,
                                               float rotation)
    : sprite_(std::move(sprite)), viewPosition_(viewPosition), scale_(scale), alpha_(alpha), rotation_(rotation),
      position_(position), zOffset_(zOffset) {
    // Checked before the palette step, which dereferences the sprite.
    if (sprite_ == nullptr) throw NullReferenceError("A screen sprite needs a sprite.");
    // Reads the member, because the parameter has been moved from by now.
    palette_ = SpriteDrawItem::KeptPalette(*sprite_, std::move(palette));
}

RenderablePtr ScreenSpriteRenderable::WithPalette(std::optional<PaletteReference> palette) const {
    // Going through the constructor applies the palette rule again, so the copy may hold no
    // palette even when one is passed.
    return std::make_shared<const ScreenSpriteRenderable>(sprite_, position_, viewPosition_, zOffset_,
                                                          std::move(palette), scale_, alpha_, rotation_);
}

Float3Vector ScreenSpriteRenderable::TopLeft() const {
    return Float3Vector(static_cast<float>(viewPosition_.X), static_cast<float>(viewPosition_.Y), 0.0f) +
           Float3Vector(sprite_->Offset().X, sprite_->Offset().Y, 0.0f);
}

void ScreenSpriteRenderable::Render(const WorldDrawView&) const {
    // The sprite's own offset is left out because DrawSpriteTinted adds it; starting from TopLeft
    // would count it twice.
    Float3Vector pos(static_cast<float>(viewPosition_.X), static_cast<float>(viewPosition_.Y), 0.0f);
    const PaletteReference* palette = palette_.has_value() ? &*palette_ : nullptr;
    WorldDrawView::Renderer().ScreenBatch().DrawSpriteTinted(*sprite_, SpriteBatch::PaletteIndexFor(*sprite_, palette),
                                                             pos, scale_, Float3Vector(1.0f, 1.0f, 1.0f), alpha_,
                                                             rotation_);
}

void ScreenSpriteRenderable::RenderDebugBounds(const WorldDrawView&) const {
    static constexpr ArgbColor Red{0xFFFF0000u};
    ShapeDrawer& shapes = WorldDrawView::Renderer().ScreenShapeDrawer();
    Float3Vector tl = TopLeft();
    Float3Vector size(sprite_->Size().X, sprite_->Size().Y, 0.0f);
    if (rotation_ == 0.0f) {
        shapes.DrawRect(tl, tl + size, 1.0f, Red, 1);
        return;
    }
    std::array<Float3Vector, 4> corners = GraphicsUtil::RotatedQuadCorners(tl, sprite_->Size(), rotation_);
    // DrawPolyline takes the blend mode before the width, the reverse of DrawRect, and swapped
    // numbers would still compile.
    shapes.DrawPolyline(corners, Red, true, 1, 1.0f);
}

IntRect ScreenSpriteRenderable::ScreenBounds(const WorldDrawView&) const {
    return GraphicsUtil::QuadBounds(TopLeft(), sprite_->Size(), rotation_);
}

} // namespace Veltor
