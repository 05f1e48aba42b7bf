#pragma once

// A placed entity's body sprite in the map editor: one preview sprite of
// the kind, animated by the editor's ticks and drawn at the position the
// editor gives.

#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedPreviewItem.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;

class SpritePreviewItem final : public PlacedPreviewItem {
public:
    explicit SpritePreviewItem(PreviewSprite sprite) : sprite_(std::move(sprite)) {}

    // One item per sprite the kind's preview-capable body configurations
    // give, in descriptor order; none without a sprite body.
    static std::vector<std::shared_ptr<PlacedPreviewItem>> ItemsOf(const EntityPreviewValues& values);

    void Tick() override;
    RenderableList Render(WorldRenderer& renderer, Int3Position position) const override;
    std::vector<IntRect> ScreenBounds(WorldRenderer& renderer, Int3Position position) const override;

private:
    PreviewSprite sprite_;
};

} // namespace Veltor::Common
