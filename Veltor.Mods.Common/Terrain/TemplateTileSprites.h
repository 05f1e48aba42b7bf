#pragma once

// The sprites the world's terrain is drawn with, as the pieces that show
// terrain tiles of their own (a span section over its cells) ask for them:
// a template's tiles placed in the world, and the sprite of one tile. The
// world's terrain renderer implements it.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor {
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class TileTemplate;

class TemplateTileSprites {
public:
    virtual ~TemplateTileSprites() = default;
    // One item per tile of the template that the tile set has, in row
    // order, placed from the world position.
    virtual std::vector<SpriteDrawItem>
    TemplatePreviewInWorld(WorldRenderer& worldRenderer, const TileTemplate& tileTemplate, Int3Position position) = 0;
    virtual const SpriteFrame& TileSprite(TerrainTileRef tile, std::optional<int32_t> variant = std::nullopt) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TemplateTileSprites>("TemplateTileSprites");
        return info;
    }
};

} // namespace Veltor::Common
