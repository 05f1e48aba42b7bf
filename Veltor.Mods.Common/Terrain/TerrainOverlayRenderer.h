#pragma once

// Components of the world's own entity that draw on top of the terrain
// (before anything else of the world): the terrain tile renderer calls them
// in component order right after its tiles.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class TerrainOverlayRenderer {
public:
    virtual ~TerrainOverlayRenderer() = default;
    virtual void RenderOverTerrain(WorldRenderer& worldRenderer) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TerrainOverlayRenderer>("TerrainOverlayRenderer");
        return info;
    }
};

} // namespace Veltor::Common
