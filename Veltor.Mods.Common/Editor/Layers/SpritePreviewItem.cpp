/*
 * Wraps preview sprites as editor items: ItemsOf makes one item per sprite, Tick advances its
 * animation, and Render and ScreenBounds both work from the draw items made for the position they
 * are given.
 */
#include "Veltor.Mods.Common/Editor/Layers/SpritePreviewItem.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::vector<std::shared_ptr<PlacedPreviewItem>> SpritePreviewItem::ItemsOf(const EntityPreviewValues& values) {
    std::vector<std::shared_ptr<PlacedPreviewItem>> items;
    for (const PreviewSprite& sprite : KindPreviewSprites(values))
        items.push_back(std::make_shared<SpritePreviewItem>(sprite));
    return items;
}

void SpritePreviewItem::Tick() {
    // A sprite without an animation is still a usable item; ticking it does nothing.
    if (sprite_.Animation != nullptr) sprite_.Animation->Tick();
}

RenderableList SpritePreviewItem::Render(WorldRenderer&, Int3Position position) const {
    RenderableList renderables;
    for (SpriteDrawItem& item : RenderPreviewSprite(sprite_, position))
        renderables.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return renderables;
}

std::vector<IntRect> SpritePreviewItem::ScreenBounds(WorldRenderer& renderer, Int3Position position) const {
    std::vector<IntRect> bounds;
    // Gives one rectangle per draw item, in the order Render lists them.
    for (const SpriteDrawItem& item : RenderPreviewSprite(sprite_, position))
        bounds.push_back(item.ScreenBounds(renderer));
    return bounds;
}

} // namespace Veltor::Common
