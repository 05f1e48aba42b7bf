/*
 * Describes the single terrain setting to the type registry and creates the layer that applies it
 * when the world loads.
 */
#include "Veltor.Mods.Common/Movement/Layers/HiddenCellTerrainConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/HiddenCellTerrainLayer.h"

namespace Veltor::Common {

std::unique_ptr<Object> HiddenCellTerrainConfig::Create(EntityInitContext&) const {
    // The layer keeps a pointer to this configuration and reads TerrainType only in WorldLoaded,
    // so the configuration must still exist then.
    return std::make_unique<HiddenCellTerrainLayer>(*this);
}

const TypeInfo& HiddenCellTerrainConfig::StaticType() {
    using C = HiddenCellTerrainConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("HiddenCellTerrainConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TerrainType", &C::TerrainType)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
