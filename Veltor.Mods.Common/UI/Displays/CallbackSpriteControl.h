#pragma once

// Draws a sprite that a panel chooses at run time (SpriteSource), centred
// in the control at the scale of ScaleSource, through the palette that
// PaletteNameSource names. Nothing is drawn while either source answers
// none. The offset and the palette are worked out again only when the
// sprite, the scale or the palette name change.

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class PaletteReference;
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class CallbackSpriteControl final : public WidgetNode {
public:
    using SpriteCallback = std::function<std::shared_ptr<const SpriteFrame>()>;
    using ScaleCallback = std::function<float()>;
    using PaletteNameCallback = std::function<std::optional<std::string>()>;

    // The window's argument the layout finds the world renderer under.
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // The renderer must outlive the control.
    explicit CallbackSpriteControl(WorldRenderer& renderer);
    // Takes the palette name, the scale and the three sources; the caches
    // start empty.
    CallbackSpriteControl(const CallbackSpriteControl& source);

    std::string PaletteName = "chrome";
    float Scale = 1.0f;
    // Empty: the Scale field.
    ScaleCallback ScaleSource;
    // Empty: the PaletteName field.
    PaletteNameCallback PaletteNameSource;
    // Empty: no sprite.
    SpriteCallback SpriteSource;

    // What the last draw cached.
    const std::shared_ptr<const SpriteFrame>& CachedSprite() const noexcept { return cachedSprite_; }
    float CachedScale() const noexcept { return cachedScale_; }
    const std::optional<std::string>& CachedPaletteName() const noexcept { return cachedPaletteName_; }
    Float2Vector DrawOffset() const noexcept { return drawOffset_; }

    void DrawPassA() override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WorldRenderer* renderer_;
    std::shared_ptr<const SpriteFrame> cachedSprite_;
    std::optional<std::string> cachedPaletteName_;
    std::shared_ptr<PaletteReference> palette_;
    float cachedScale_ = 0.0f;
    Float2Vector drawOffset_;
};

} // namespace Veltor::Common
