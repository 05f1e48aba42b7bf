#pragma once

// A tile with what its sprite needs to be drawn in depth.

#include "Veltor.Mods.Common/Terrain/TileInfo.h"

namespace Veltor::Common {

class SpriteTileInfo final : public TileInfo {
public:
    float DepthOffset = 0.0f;
    float DepthRamp = 1.0f;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
