#pragma once

// One frame of a preview model, centred in the control: SetImage picks the
// frame (0 shows nothing), and each draw renders the frame's renderables
// through the world renderer at PreviewScale times ScaleSource.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class SpritePreviewSource;
class SpritePreviewSupplier;

class SpritePreviewControl final : public WidgetNode {
public:
    using ScaleCallback = std::function<float()>;

    // The window's arguments the widget loader makes the control with: the
    // world renderer, the supplier (a SpritePreviewSupplier*) and the
    // model's name (a std::string).
    static constexpr std::string_view RendererArgument = "worldRenderer";
    static constexpr std::string_view SupplierArgument = "previewSupplier";
    static constexpr std::string_view ModelArgument = "previewModel";

    // The preview of the model is looked up now: ContentError naming the
    // model when the supplier has none. The renderer must outlive the
    // control.
    SpritePreviewControl(WorldRenderer& renderer, const SpritePreviewSupplier& supplier, std::string_view model);

    // Empty: 1.
    ScaleCallback ScaleSource;
    // The preview's own scale.
    float PreviewScale = 1.0f;

    WorldRenderer& Renderer() const noexcept { return *renderer_; }
    int32_t ShownFrame() const noexcept { return shownFrame_; }
    Int2Pair DrawOffset() const noexcept { return drawOffset_; }
    Int2Pair ScaledSize() const noexcept { return scaledSize_; }

    void SetImage(int32_t frame);
    void DrawPassA() override;
    // List rows made from a template carry their previews along.
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WorldRenderer* renderer_;
    std::shared_ptr<const SpritePreviewSource> source_;
    int32_t shownFrame_ = 0;
    Int2Pair drawOffset_;
    Int2Pair scaledSize_;
};

} // namespace Veltor::Common
