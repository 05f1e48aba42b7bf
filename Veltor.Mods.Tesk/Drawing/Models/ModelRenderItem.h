#pragma once

// A voxel model drawn in the interface (a preview in a panel): a model
// render item placed at a world position, shown at a screen origin. Its
// copies change nothing but the palette; preparing queues the model like a
// world placement, and drawing puts its sprites into the screen batch with
// the item's position at the screen origin.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"

#include <memory>

namespace Veltor::Tesk {

class ModelRenderItem final : public Renderable {
    struct Passkey {};

public:
    ModelRenderItem(Passkey, std::shared_ptr<const ModelRenderable> model, Int2Pair screenOrigin);
    static std::shared_ptr<const ModelRenderItem> Create(std::shared_ptr<const ModelRenderable> model,
                                                         Int2Pair screenOrigin);

    const ModelRenderable& Model() const noexcept { return *model_; }
    Int2Pair ScreenOrigin() const noexcept { return screenOrigin_; }

    Int3Position Position() const override { return model_->Position(); }
    int32_t ZOffset() const override { return model_->ZOffset(); }
    bool Marked() const override { return true; }
    RenderablePtr WithPalette(std::optional<PaletteReference> palette) const override;
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return Self(); }
    PreparedRenderablePtr PrepareRender(const WorldDrawView& view) const override;

private:
    std::shared_ptr<const ModelRenderable> model_;
    Int2Pair screenOrigin_;
};

} // namespace Veltor::Tesk
