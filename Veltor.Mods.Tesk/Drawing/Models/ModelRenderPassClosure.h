#pragma once

// The prepared form of a voxel model render item: the parts shown now are
// picked (ConvertElement), the terrain under the item's cell is taken, and
// the model renderer queues the draw. The renderer's flush before the world
// pass fills the sprites; drawing puts the shadow sprite, then the colour
// sprite, into the world batch at the item's position (a frame buffer bind
// has no place inside the pass, so drawing never flushes). An item of the
// interface is drawn into the screen batch instead, with the item's
// position at its screen origin.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Tesk {

// A part as the renderer takes it: the part while it is shown, none while
// its disabled test says it is hidden.
std::optional<ModelPart> ConvertElement(const ModelPart& part);
// The shown parts, as a snapshot of their own; the same snapshot when every
// part is shown.
ModelPartList ConvertElements(const ModelPartList& parts);

class ModelRenderPassClosure final : public PreparedRenderable {
public:
    // The item's renderer must be set. The terrain orientation comes from
    // the shown world's map when the view is the world's renderer; any
    // other view leaves the model level.
    ModelRenderPassClosure(const WorldDrawView& view, const ModelRenderable& item,
                           std::optional<Int2Pair> screenOrigin = std::nullopt);

    const ModelRenderable& Item() const noexcept { return *item_; }
    const std::shared_ptr<const ModelRenderProxy>& Proxy() const noexcept { return proxy_; }
    IntRotation TerrainOrientation() const noexcept { return terrain_; }
    // None for an item of the world.
    const std::optional<Int2Pair>& ScreenOrigin() const noexcept { return screenOrigin_; }

    void Render(const WorldDrawView& view) const override;
    void RenderDebugBounds(const WorldDrawView&) const override {}
    // The colour sprite's rectangle on the pixel plane (on the screen for an
    // item of the interface); a point at the item when nothing is drawn.
    IntRect ScreenBounds(const WorldDrawView& view) const override;

private:
    std::shared_ptr<const ModelRenderable> item_;
    IntRotation terrain_;
    std::shared_ptr<const ModelRenderProxy> proxy_;
    std::optional<Int2Pair> screenOrigin_;

    // Where the item's position is drawn: its place on the pixel plane, or
    // the screen origin.
    Float3Vector Anchor(const WorldDrawView& view) const;
};

} // namespace Veltor::Tesk
