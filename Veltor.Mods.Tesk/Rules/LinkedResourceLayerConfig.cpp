/*
 * Builds a match's linked resource layer and describes its configuration to the type system.
 * Create takes the footprint occupancy layer from the same entity that is being set up, so that
 * layer has to be there first; the dependency marker in the type description names its
 * configuration.
 */
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayer.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> LinkedResourceLayerConfig::Create(EntityInitContext& context) const {
    // GetOrDefault gives null for an entity without the layer, which lets the missing dependency
    // end in an error with a message instead of a null dereference below.
    const auto* footprints = context.Entity().GetOrDefault<Common::FootprintOccupancyLayer>();
    if (footprints == nullptr)
        throw NullReferenceError("The linked resource layer needs a footprint occupancy layer on the world entity.");
    return std::make_unique<LinkedResourceLayer>(*this, context.World(), *footprints);
}

const TypeInfo& LinkedResourceLayerConfig::StaticType() {
    using C = LinkedResourceLayerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("LinkedResourceLayerConfig")
                                      .Base<Common::ResourceFieldLayerConfig>()
                                      .Field("LinkedType", &C::LinkedType)
                                      .Field("HostEntityTypes", &C::HostEntityTypes)
                                      .Marker(DependsOnConfig::Of<Common::FootprintOccupancyLayerConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
