#pragma once

// Shows its entity on the radar in the colour of a terrain type of the
// map's tile set (see TerrainColourSignature). The rules refuse a terrain
// type their tile set does not have.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>

namespace Veltor {
class MapTileSet;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class TerrainColourSignatureConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string TerrainType;

    // The colour of the terrain type in the tile set; ContentError naming
    // the type when the set has none of that name.
    ArgbColor ColourIn(const MapTileSet& tileSet) const;
    // In the world map's tile set; NullReferenceError without a map.
    ArgbColor ColourOf(const SimulationWorld& world) const;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
