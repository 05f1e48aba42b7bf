#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

// The world entity's offset height layer (layer 2), at a smoothed terrain
// height shifted by HeightOffset.
class OffsetHeightLayerConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultTerrainType = "Tunnel";

    // The terrain type of every layer cell.
    std::string TerrainType{DefaultTerrainType};
    // World units added to the smoothed terrain height.
    int32_t HeightOffset = -2048;
    // Heights are averaged over the cells at most this far away in X and Y.
    int32_t SmoothingRadius = 2;

    // ContentError for a radius that is no number or negative (no cell would
    // be averaged).
    static int32_t LoadSmoothingRadius(const TextNode& node);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
