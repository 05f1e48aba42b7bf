#pragma once

// A movement class for movers that travel on the offset height layer: the
// terrain movement rules' settings with the base defaults, and four more.
// The offset height layer serves exactly the classes of this kind (or a kind
// derived from it); the subsurface flag of such movers reads the depth
// threshold. Its rules are TerrainMovementRules in every respect.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerFlags.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class OffsetLayerMoverConfig : public TerrainMovementRulesConfig, public SubsurfaceDepthSource {
public:
    // The terrain types whose layer cells the class may use; empty: all.
    std::set<std::string> LayerTerrainTypes;
    // What entering or leaving a usable layer cell costs.
    uint16_t LayerCost = 0;
    // Whether layer cells above a ramp are usable.
    bool LayerRampsAllowed = false;
    // The height relative to the terrain below which a mover on the layer
    // counts as submerged.
    WorldLength DepthThreshold{-1024};

    int32_t SubsurfaceDepth() const override { return DepthThreshold.Length; }

    // OffsetLayerMovementRules over the world's map.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
