/*
 * Wraps one draw item, held by value, so that it can be passed around as a shared renderable.
 * Queries and drawing go straight to the item, while the copying overrides let the item build its
 * changed copy and wrap that through Make. Nothing here alters the held item after construction,
 * so other holders of the pointer see no change.
 */
#pragma once

// A draw item as a renderable of the world pass: the sorting values, the
// copies and the drawing all come from the item.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"

#include <memory>

namespace Veltor {

class SpriteDrawItemRenderable final : public SelfPreparedRenderable, public TintableRenderable {
public:
    explicit SpriteDrawItemRenderable(SpriteDrawItem item) : item_(std::move(item)) {}
    // The object is created const, so holders can reach only its const methods.
    static RenderablePtr Make(SpriteDrawItem item) {
        return std::make_shared<const SpriteDrawItemRenderable>(std::move(item));
    }

    const SpriteDrawItem& Item() const noexcept { return item_; }

    Int3Position Position() const override { return item_.Position(); }
    Int3Offset Offset() const override { return item_.Offset(); }
    int32_t ZOffset() const override { return item_.ZOffset(); }
    bool Marked() const override { return item_.Marked(); }
    // The item applies its palette rule again, so the new renderable may carry no palette.
    RenderablePtr WithPalette(std::optional<PaletteReference> palette) const override {
        return Make(item_.WithPalette(std::move(palette)));
    }
    RenderablePtr WithZOffset(int32_t zOffset) const override { return Make(item_.WithZOffset(zOffset)); }
    RenderablePtr OffsetBy(Int3Offset offset) const override { return Make(item_.OffsetBy(offset)); }
    RenderablePtr AsMarked() const override { return Make(item_.AsMarked()); }

    float Alpha() const override { return item_.Alpha(); }
    Float3Vector Tint() const override { return item_.Tint(); }
    int32_t TintFlags() const override { return item_.TintFlags(); }
    RenderablePtr WithAlpha(float alpha) const override { return Make(item_.WithAlpha(alpha)); }
    // Tint and flags are both replaced, not combined with the old ones: to keep IgnoreWorldTint,
    // pass it again.
    RenderablePtr WithTint(Float3Vector tint, int32_t tintFlags) const override {
        return Make(item_.WithTint(tint, tintFlags));
    }

    void Render(const WorldDrawView& view) const override { item_.Render(view); }
    void RenderDebugBounds(const WorldDrawView& view) const override { item_.RenderDebugBounds(view); }
    IntRect ScreenBounds(const WorldDrawView& view) const override { return item_.ScreenBounds(view); }

private:
    SpriteDrawItem item_;
};

} // namespace Veltor
