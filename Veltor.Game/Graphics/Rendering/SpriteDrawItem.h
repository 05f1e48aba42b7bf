#pragma once

// One placement of a sprite in the world for one render pass: world
// position and offsets, palette row, scale, rotation, alpha and tint. Items
// are short-lived values; the copy operations give a new item that differs
// in one thing. A full-colour sprite keeps its palette only when the
// palette's row carries shader parameters (they tint it); an indexed sprite
// always keeps it.
//
// ScreenTopLeft, Render and ScreenBounds come in two forms: one that takes
// the world presenter (through its drawing view), and one that takes Position
// and Offset already converted to pass pixels.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {

class SpriteBatch;
class SpriteFrame;
class WorldDrawView;

class SpriteDrawItem {
public:
    // Bit 0: the world's tint does not apply. Bit 1: the batch gets the alpha negated.
    static constexpr int32_t IgnoreWorldTint = 1;
    static constexpr int32_t NegateAlpha = 2;

    // NullReferenceError for a null sprite.
    SpriteDrawItem(std::shared_ptr<const SpriteFrame> sprite, Int3Position position, Int3Offset offset, int32_t zOffset,
                   std::optional<PaletteReference> palette, float scale, float alpha, Float3Vector tint,
                   int32_t tintFlags, bool marked, TurnAngle rotation = TurnAngle::Zero);

    const std::shared_ptr<const SpriteFrame>& Sprite() const noexcept { return sprite_; }
    const std::optional<PaletteReference>& Palette() const noexcept { return palette_; }
    Int3Position Position() const noexcept { return position_; }
    float Scale() const noexcept { return scale_; }
    TurnAngle Rotation() const noexcept { return rotation_; }
    // Rotation x pi / 512.
    float RotationRadians() const noexcept;
    Int3Offset Offset() const noexcept { return offset_; }
    int32_t ZOffset() const noexcept { return zOffset_; }
    bool Marked() const noexcept { return marked_; }
    float Alpha() const noexcept { return alpha_; }
    Float3Vector Tint() const noexcept { return tint_; }
    int32_t TintFlags() const noexcept { return tintFlags_; }

    // The palette rule: none for a full-colour sprite whose palette row
    // carries no shader parameters, else the palette.
    static std::optional<PaletteReference> KeptPalette(const SpriteFrame& sprite,
                                                       std::optional<PaletteReference> palette);

    // Position + Offset.
    Int3Position EffectivePosition() const noexcept { return position_ + offset_; }

    SpriteDrawItem WithPalette(std::optional<PaletteReference> palette) const;
    SpriteDrawItem WithZOffset(int32_t zOffset) const;
    // Moves Position; Offset stays.
    SpriteDrawItem OffsetBy(Int3Offset offset) const;
    SpriteDrawItem AsMarked() const;
    SpriteDrawItem WithAlpha(float alpha) const;
    SpriteDrawItem WithTint(Float3Vector tint, int32_t tintFlags) const;

    // The top-left of the drawn quad from Position and Offset in pass pixels:
    // both rounded half to even in X and Y (the offset's depth dropped), less
    // the truncated half size.
    Float3Vector ScreenTopLeft(Float3Vector positionPixels, Float3Vector offsetPixels) const;
    // Draws into the batch at that top-left; worldTint is the world's tint at
    // Position, applied unless the item ignores it.
    void Render(SpriteBatch& batch, Float3Vector screenTopLeft, std::optional<Float3Vector> worldTint) const;
    // The screen rectangle the (possibly rotated) sprite covers.
    IntRect ScreenBounds(Float3Vector screenTopLeft) const;

    // The same through the world presenter: Position and Offset converted by
    // its view, the world's tint taken from it, drawn into the world batch
    // of the batch renderer in the static slot (NullReferenceError without).
    Float3Vector ScreenTopLeft(const WorldDrawView& view) const;
    void Render(const WorldDrawView& view) const;
    IntRect ScreenBounds(const WorldDrawView& view) const;
    // The sprite's outline in view pixels, drawn by the screen shape drawer
    // in opaque red: a rectangle, or the rotated quad when rotated.
    void RenderDebugBounds(const WorldDrawView& view) const;

private:
    std::shared_ptr<const SpriteFrame> sprite_;
    std::optional<PaletteReference> palette_;
    Int3Position position_;
    float scale_ = 1;
    TurnAngle rotation_;
    Int3Offset offset_;
    int32_t zOffset_ = 0;
    bool marked_ = false;
    float alpha_ = 1;
    Float3Vector tint_;
    int32_t tintFlags_ = 0;
};

} // namespace Veltor
