#pragma once

// A rendered preview of one item (an entity type chosen in a list, say),
// centred in the control and drawn with the world renderer: the first
// preview provider of the world's entity whose key is the item draws it,
// one map cell large times ScaleSource and the settings' factor. Without
// such a provider nothing is drawn.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class InterfacePreviewProvider;

class RenderablePreviewControl final : public WidgetNode {
public:
    // The layout's construction argument: the WorldRenderer&.
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // The providers are those of the renderer's world entity now; the tile
    // size is its map's. The renderer must outlive the control.
    explicit RenderablePreviewControl(WorldRenderer& renderer, float settingsScale = 1.0f);
    RenderablePreviewControl(const RenderablePreviewControl& source);
    ~RenderablePreviewControl() override;

    // Default: 1.
    std::function<float()> ScaleSource;

    const std::optional<std::string>& Item() const noexcept { return item_; }
    // Picks the first provider whose key is the item (none for none).
    void SetItem(std::optional<std::string> item);
    const InterfacePreviewProvider* Provider() const noexcept { return provider_; }
    // One cell at the settings' scale.
    Int2Pair IdealSize() const noexcept { return idealSize_; }

    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WorldRenderer* renderer_;
    float settingsScale_;
    std::vector<const InterfacePreviewProvider*> providers_;
    std::optional<std::string> item_;
    const InterfacePreviewProvider* provider_ = nullptr;
    Int2Pair tileSize_;
    Int2Pair idealSize_;
};

} // namespace Veltor::Common
