#pragma once

// A still picture of an entity type, centred in the control: the preview
// sprites of the type's configurations (its sprite body and what draws
// with it) as the creation values describe the entity, at the world view's
// zoom times ScaleSource. SetPreview measures the picture once; with
// Animate the sprites play on, tick by tick. A type without preview
// sprites shows nothing.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class PaletteReference;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EntityPreviewValues;

class EntityStillPreviewControl final : public WidgetNode, public EntityPreviewWidget {
public:
    // The layout's construction argument: the WorldRenderer&.
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // The renderer draws the picture and its viewport's zoom scales it; it
    // must outlive the control.
    explicit EntityStillPreviewControl(WorldRenderer& renderer);
    // The scale source, the preview sprites and the renderer; the picture is
    // measured again by the copy's own SetPreview.
    EntityStillPreviewControl(const EntityStillPreviewControl& source);
    ~EntityStillPreviewControl() override;

    // Default: 1.
    std::function<float()> ScaleSource;
    bool Animate = false;
    // Where the sprites' palettes come from: empty, the renderer's palettes
    // (a preview with palettes of its own sets it before SetPreview).
    std::function<std::shared_ptr<PaletteReference>(std::string_view name)> PaletteLookup;
    // The picture's centre from the control's centre, and its size.
    Int2Pair PreviewOffset;
    Int2Pair PreviewSize;

    // The sprites of the type with the creation values, and their measure.
    void SetPreview(const EntityDescriptor& descriptor, const TypeIndexedSet& values) override;
    Int2Pair IdealSize() const override { return PreviewSize; }
    void SetScaleSource(std::function<float()> scale) override { ScaleSource = std::move(scale); }
    // The sprites placed for this frame, in draw order (what the last
    // Prepare made).
    const RenderableList& PreparedItems() const noexcept { return prepared_; }
    // Places the sprites at the control's centre and sorts them.
    void Prepare();

    void Tick() override;
    // Prepare, then the prepared sprites through the renderer.
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    float ViewScale() const;

    WorldRenderer* renderer_;
    std::shared_ptr<const EntityPreviewValues> values_;
    std::shared_ptr<const std::vector<PreviewSprite>> sprites_;
    RenderableList prepared_;
};

} // namespace Veltor::Common
