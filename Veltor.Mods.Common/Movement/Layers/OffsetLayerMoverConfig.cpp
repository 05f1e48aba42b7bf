/*
 * Builds the movement rules for offset-layer classes and describes both the config and the rules
 * to the type system. Create takes the world's map and the tile set's terrain names and hands
 * them, with the config itself, to the rules object.
 */
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMoverConfig.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerTerrainIndex.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMovementRules.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The names go in as a list in terrain index order, empty when the map has no rules. The map is
// checked first because both the rules and the name lookup dereference it.
std::unique_ptr<Object> OffsetLayerMoverConfig::Create(EntityInitContext& context) const {
    GridMap* map = context.World().Map();
    if (map == nullptr) throw NullReferenceError(fmt::format("Movement class '{}' needs a world with a map.", Name));
    return std::make_unique<OffsetLayerMovementRules>(*this, *map, TerrainTypeNames(*map));
}

const TypeInfo& OffsetLayerMoverConfig::StaticType() {
    using C = OffsetLayerMoverConfig;
    // Only the settings added by this class are listed; those of the terrain rules come in through
    // Base.
    static const TypeInfo& info = TypeInfo::Describe<C>("OffsetLayerMoverConfig")
                                      .Base<TerrainMovementRulesConfig>()
                                      .Interface<SubsurfaceDepthSource>()
                                      .Field("LayerTerrainTypes", &C::LayerTerrainTypes)
                                      .Field("LayerCost", &C::LayerCost)
                                      .Field("LayerRampsAllowed", &C::LayerRampsAllowed)
                                      .Field("DepthThreshold", &C::DepthThreshold)
                                      .Creatable();
    return info;
}

const TypeInfo& OffsetLayerMovementRules::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OffsetLayerMovementRules>("OffsetLayerMovementRules").Base<TerrainMovementRules>();
    return info;
}

} // namespace Veltor::Common
