#pragma once

// A sprite drawn in view pixels by the screen batch (an interface marker
// over the world, say), sorted with the world's renderables by its world
// position. Immutable; made per frame.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <memory>
#include <optional>

namespace Veltor {

class SpriteFrame;

class ScreenSpriteRenderable final : public SelfPreparedRenderable {
public:
    // The palette is dropped for a full-colour sprite whose palette row
    // carries no shader parameters. NullReferenceError for a null sprite.
    ScreenSpriteRenderable(std::shared_ptr<const SpriteFrame> sprite, Int3Position position, Int2Pair viewPosition,
                           int32_t zOffset, std::optional<PaletteReference> palette, float scale, float alpha,
                           float rotation);

    const std::shared_ptr<const SpriteFrame>& Sprite() const noexcept { return sprite_; }
    const std::optional<PaletteReference>& Palette() const noexcept { return palette_; }
    Int2Pair ViewPosition() const noexcept { return viewPosition_; }
    float Scale() const noexcept { return scale_; }
    float Alpha() const noexcept { return alpha_; }
    float Rotation() const noexcept { return rotation_; }

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return zOffset_; }
    bool Marked() const override { return true; }
    RenderablePtr WithPalette(std::optional<PaletteReference> palette) const override;
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return Self(); }

    // Draws at the view position with the screen batch.
    void Render(const WorldDrawView& view) const override;
    // Outlines the sprite in opaque red with the screen shape drawer.
    void RenderDebugBounds(const WorldDrawView& view) const override;
    IntRect ScreenBounds(const WorldDrawView& view) const override;

private:
    Float3Vector TopLeft() const;

    std::shared_ptr<const SpriteFrame> sprite_;
    std::optional<PaletteReference> palette_;
    Int2Pair viewPosition_;
    float scale_;
    float alpha_;
    float rotation_;
    Int3Position position_;
    int32_t zOffset_;
};

} // namespace Veltor
