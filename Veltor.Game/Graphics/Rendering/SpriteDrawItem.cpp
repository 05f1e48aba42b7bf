/*
 * Turns one sprite placement into a tinted batch quad, a screen rectangle or a debug outline. The
 * overloads that take a view convert position and offset to pass pixels and hand them to the pixel
 * overloads, so drawing, bounds and outline all start from the same top-left. The constructor and
 * WithPalette both run the palette through KeptPalette, which keeps its rule true for each item
 * they build. The copy methods change a copy, so the source item keeps its values.
 */
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

std::optional<PaletteReference> SpriteDrawItem::KeptPalette(const SpriteFrame& sprite,
                                                            std::optional<PaletteReference> palette) {
    // The presence test comes first because HasParameters needs a palette to ask. An empty palette
    // falls through and is returned still empty.
    if (palette.has_value() && sprite.Channel() == SpriteFrame::FullColourChannel && !palette->HasParameters())
        return std::nullopt;
    return palette;
}

SpriteDrawItem::SpriteDrawItem(std::shared_ptr<const SpriteFrame> sprite, Int3Position position, Int3Offset offset,
                               int32_t zOffset, std::optional<PaletteReference> palette, float scale, float alpha,
                               Float3Vector tint, int32_t tintFlags, bool marked, TurnAngle rotation)
    : sprite_(std::move(sprite)), position_(position), scale_(scale), rotation_(rotation), offset_(offset),
      zOffset_(zOffset), marked_(marked), alpha_(alpha), tint_(tint), tintFlags_(tintFlags) {
    // This check must precede KeptPalette, which dereferences the sprite; that is why the palette
    // is set in the body and not in the initializer list.
    if (sprite_ == nullptr) throw NullReferenceError("A draw item needs a sprite.");
    palette_ = KeptPalette(*sprite_, std::move(palette));
}

float SpriteDrawItem::RotationRadians() const noexcept { return rotation_.ToRadians(); }

SpriteDrawItem SpriteDrawItem::WithPalette(std::optional<PaletteReference> palette) const {
    SpriteDrawItem copy = *this;
    // The result can have no palette although one was passed in, when the sprite is full-colour
    // and the row has no parameters.
    copy.palette_ = KeptPalette(*sprite_, std::move(palette));
    return copy;
}

SpriteDrawItem SpriteDrawItem::WithZOffset(int32_t zOffset) const {
    SpriteDrawItem copy = *this;
    copy.zOffset_ = zOffset;
    return copy;
}

SpriteDrawItem SpriteDrawItem::OffsetBy(Int3Offset offset) const {
    SpriteDrawItem copy = *this;
    // This also moves the place where the view overload of Render looks up the world's tint, which
    // a change to the offset would not.
    copy.position_ = position_ + offset;
    return copy;
}

SpriteDrawItem SpriteDrawItem::AsMarked() const {
    SpriteDrawItem copy = *this;
    copy.marked_ = true;
    return copy;
}

SpriteDrawItem SpriteDrawItem::WithAlpha(float alpha) const {
    SpriteDrawItem copy = *this;
    copy.alpha_ = alpha;
    return copy;
}

SpriteDrawItem SpriteDrawItem::WithTint(Float3Vector tint, int32_t tintFlags) const {
    SpriteDrawItem copy = *this;
    copy.tint_ = tint;
    copy.tintFlags_ = tintFlags;
    return copy;
}

Float3Vector SpriteDrawItem::ScreenTopLeft(Float3Vector positionPixels, Float3Vector offsetPixels) const {
    Float3Vector half = sprite_->Size() * (scale_ * 0.5f);
    Float3Vector p(RoundHalfEven(positionPixels.X), RoundHalfEven(positionPixels.Y), positionPixels.Z);
    // Position and offset are rounded separately, then added. Position X 10.5 gives 10 and offset
    // X 2.5 gives 2, so the sum is 12, where rounding 13.0 would give 13. A sprite 15 wide at
    // scale 1 has half 7.5, truncated to 7, so the left edge lands at 5. Z is not rounded.
    Float3Vector o(static_cast<float>(RoundToInteger<int32_t>(offsetPixels.X)),
                   static_cast<float>(RoundToInteger<int32_t>(offsetPixels.Y)), 0.0f);
    return p + o -
           Float3Vector(static_cast<float>(SaturatingCast<int32_t>(half.X)),
                        static_cast<float>(SaturatingCast<int32_t>(half.Y)), half.Z);
}

void SpriteDrawItem::Render(SpriteBatch& batch, Float3Vector screenTopLeft,
                            std::optional<Float3Vector> worldTint) const {
    // The colour is multiplied by alpha here, before the sign is chosen below. With tint 1, alpha
    // 0.5 and NegateAlpha set, the batch gets colour 0.5 and alpha -0.5.
    Float3Vector t = tint_ * alpha_;
    if (worldTint.has_value() && (tintFlags_ & IgnoreWorldTint) == 0) t = t * *worldTint;
    float a = (tintFlags_ & NegateAlpha) != 0 ? -alpha_ : alpha_;
    const PaletteReference* palette = palette_.has_value() ? &*palette_ : nullptr;
    batch.DrawSpriteTinted(*sprite_, SpriteBatch::PaletteIndexFor(*sprite_, palette), screenTopLeft, scale_, t, a,
                           RotationRadians());
}

IntRect SpriteDrawItem::ScreenBounds(Float3Vector screenTopLeft) const {
    // The sprite's own offset is added here because Render passes the top-left without it and
    // leaves that to the batch.
    return GraphicsUtil::QuadBounds(screenTopLeft + sprite_->Offset(), sprite_->Size(), RotationRadians());
}

Float3Vector SpriteDrawItem::ScreenTopLeft(const WorldDrawView& view) const {
    return ScreenTopLeft(view.ScreenPositionWithDepth(position_), view.ScreenVector(offset_));
}

void SpriteDrawItem::Render(const WorldDrawView& view) const {
    // The tint is sampled at the position alone, without the offset.
    Render(WorldDrawView::Renderer().WorldBatch(), ScreenTopLeft(view), view.WorldTint(position_));
}

IntRect SpriteDrawItem::ScreenBounds(const WorldDrawView& view) const { return ScreenBounds(ScreenTopLeft(view)); }

void SpriteDrawItem::RenderDebugBounds(const WorldDrawView& view) const {
    static constexpr ArgbColor Red{0xFFFF0000u};
    Float3Vector a = ScreenTopLeft(view) + sprite_->Offset();
    // Both corners go through the camera first, and the rotation is applied afterwards in view
    // pixels, with depth set to 0.
    Int2Pair tl = view.WorldToScreenScaledF(a);
    Int2Pair br = view.WorldToScreenScaledF(a + sprite_->Size());
    Float3Vector topLeft(static_cast<float>(tl.X), static_cast<float>(tl.Y), 0.0f);
    Float3Vector bottomRight(static_cast<float>(br.X), static_cast<float>(br.Y), 0.0f);
    ShapeDrawer& shapes = WorldDrawView::Renderer().ScreenShapeDrawer();
    if (rotation_ == TurnAngle::Zero) {
        shapes.DrawRect(topLeft, bottomRight, 1.0f, Red);
        return;
    }
    std::array<Float3Vector, 4> corners =
        GraphicsUtil::RotatedQuadCorners(topLeft, bottomRight - topLeft, RotationRadians());
    shapes.DrawPolyline(corners, Red, true, 1, 1.0f);
}

} // namespace Veltor
