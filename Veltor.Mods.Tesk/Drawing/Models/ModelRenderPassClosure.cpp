/*
 * Turns a model item into something drawable in two steps. The constructor filters the item's
 * parts, finds the terrain orientation and queues a job with the item's renderer, which hands back
 * a proxy whose sprites are reserved but not yet filled. Render and ScreenBounds later read that
 * proxy and place it through Anchor, so the renderer must flush between construction and drawing.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderPassClosure.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <cmath>

namespace Veltor::Tesk {

std::optional<ModelPart> ConvertElement(const ModelPart& part) {
    if (!part.IsVisible()) return std::nullopt;
    return part;
}

// A null list becomes an empty one, so the renderer is handed a list in either case. Order is
// kept, and the input snapshot is never changed.
ModelPartList ConvertElements(const ModelPartList& parts) {
    if (parts == nullptr) return std::make_shared<const std::vector<ModelPart>>();
    std::vector<ModelPart> shown;
    shown.reserve(parts->size());
    for (const ModelPart& part : *parts)
        if (std::optional<ModelPart> converted = ConvertElement(part)) shown.push_back(std::move(*converted));
    // Parts are only ever dropped, so equal sizes mean none was hidden, and the caller's snapshot
    // can be shared instead of copied.
    if (shown.size() == parts->size()) return parts;
    return std::make_shared<const std::vector<ModelPart>>(std::move(shown));
}

namespace ModelRenderPassClosureDetail {

IntRotation TerrainAt(const WorldDrawView& view, Int3Position position) {
    const auto* presenter = dynamic_cast<const WorldRenderer*>(&view);
    if (presenter == nullptr) return IntRotation::Zero;
    const GridMap* map = presenter->World().Map();
    return map != nullptr ? map->TerrainOrientation(map->CellOfPosition(position)) : IntRotation::Zero;
}

} // namespace ModelRenderPassClosureDetail

// The terrain test reads the parameter, not screenOrigin_, because that member is declared after
// terrain_ and is not yet initialised there. Holding item.Self() keeps the item alive as long as
// this object.
ModelRenderPassClosure::ModelRenderPassClosure(const WorldDrawView& view, const ModelRenderable& item,
                                               std::optional<Int2Pair> screenOrigin)
    : item_(std::static_pointer_cast<const ModelRenderable>(item.Self())),
      terrain_(screenOrigin ? IntRotation::Zero : ModelRenderPassClosureDetail::TerrainAt(view, item.Position())),
      screenOrigin_(screenOrigin) {
    proxy_ = item.Renderer()->Render(view, ConvertElements(item.Parts()), item.CameraRotation(), terrain_,
                                     item.LightSourceRotation(), item.LightAmbientColour(), item.LightDiffuseColour(),
                                     item.Scale(), item.ColourPalette(), item.NormalsPalette(), item.ShadowPalette());
}

Float3Vector ModelRenderPassClosure::Anchor(const WorldDrawView& view) const {
    if (screenOrigin_)
        return Float3Vector(static_cast<float>(screenOrigin_->X), static_cast<float>(screenOrigin_->Y), 0.0f);
    return view.ScreenPositionWithDepth(item_->Position());
}

void ModelRenderPassClosure::Render(const WorldDrawView& view) const {
    if (proxy_ == nullptr) return;
    const Float3Vector at = Anchor(view);
    QuadBatchRenderer& renderer = WorldDrawView::Renderer();
    SpriteDrawer& sprites = screenOrigin_ ? renderer.ScreenSpriteDrawer() : renderer.WorldSpriteDrawer();
    // The shadow goes first so that the colour sprite is laid over it.
    if (proxy_->ShadowSprite)
        sprites.DrawSprite(*proxy_->ShadowSprite, at + proxy_->ShadowOffset, ModelRenderProxy::ShadowSpriteScale, 0);
    if (proxy_->Sprite) sprites.DrawSprite(*proxy_->Sprite, at + proxy_->SpriteOffset, 1.0f, 0);
}

IntRect ModelRenderPassClosure::ScreenBounds(const WorldDrawView& view) const {
    const Float3Vector at = Anchor(view);
    if (proxy_ == nullptr || !proxy_->Sprite)
        return IntRect(static_cast<int32_t>(at.X), static_cast<int32_t>(at.Y), 0, 0);
    const IntRect& sprite = proxy_->Sprite->Bounds();
    // Floor rounds towards negative infinity where a plain cast rounds towards zero: a left edge
    // at -0.5 gives -1, not 0.
    return IntRect(static_cast<int32_t>(std::floor(at.X + proxy_->SpriteOffset.X)),
                   static_cast<int32_t>(std::floor(at.Y + proxy_->SpriteOffset.Y)), sprite.Width, sprite.Height);
}

} // namespace Veltor::Tesk
