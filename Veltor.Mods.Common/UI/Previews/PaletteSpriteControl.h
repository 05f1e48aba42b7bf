#pragma once

// One world sprite drawn with a named world palette, centred on the
// control's child origin, at a size that follows the display's density:
// twice as large above a window scale of 1.5, and twice again when the
// graphics settings double distances; divided by the renderer's scale for
// that limit (ScaleForLimit). Panels set the sprite, the palette and a tag
// of two numbers together, and clear them again (the tag stays).

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GraphicsSettings;
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class PaletteSpriteControl final : public WidgetNode {
public:
    static constexpr float DensityLimit = 1.5f;
    // The layout's construction argument: the WorldRenderer&.
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // The renderer resolves the palette names and must outlive the control;
    // the settings are the process's (their defaults before there are any)
    // unless given.
    explicit PaletteSpriteControl(WorldRenderer& renderer, const GraphicsSettings* settings = nullptr);
    PaletteSpriteControl(const PaletteSpriteControl& source) = default;

    std::shared_ptr<const SpriteFrame> Sprite;
    std::optional<std::string> PaletteName;
    // Not read by the control itself.
    bool Switch = true;
    // The renderer's scale for a density limit: by default 1 up to the
    // limit and 2 above it (the density the doubled size is made for).
    std::function<float(float limit)> ScaleForLimit;

    void Set(Int2Pair tag, std::shared_ptr<const SpriteFrame> sprite, std::optional<std::string> paletteName);
    // The sprite and palette go; the tag stays.
    void Clear();
    Int2Pair Tag() const noexcept { return tag_; }
    // 1, 2 or 4 at the window scale.
    int32_t SizeFactor(float windowScale) const;

    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WorldRenderer* renderer_;
    const GraphicsSettings* settings_;
    Int2Pair tag_;
};

} // namespace Veltor::Common
