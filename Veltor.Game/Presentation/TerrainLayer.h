#pragma once

// The world component that draws the terrain: the first thing the world pass
// draws, before any renderable. The world presenter takes the first one its
// world's own entity has; a world without one shows no terrain.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class Viewport;
class WorldRenderer;

class TerrainLayer {
public:
    virtual ~TerrainLayer() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TerrainLayer>("TerrainLayer");
        return info;
    }
    // Draws into the world pass of the batch renderer; the pass flushes
    // afterwards.
    virtual void Draw(WorldRenderer& renderer, Viewport& viewport) = 0;
};

} // namespace Veltor
