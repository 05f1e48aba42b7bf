#pragma once

// A world component that draws on top of the terrain, before the world's
// renderables: the terrain layer calls every one the world's own entity
// has, in component order, right after drawing the terrain itself.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class WorldRenderer;

class TerrainOverlay {
public:
    virtual ~TerrainOverlay() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TerrainOverlay>("TerrainOverlay");
        return info;
    }
    virtual void DrawOverTerrain(WorldRenderer& renderer) = 0;
};

} // namespace Veltor
