/*
 * Makes the map entity registry for a world and registers its configuration with the type system,
 * where both settings are reachable by name.
 */
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

namespace Veltor::Common {

std::unique_ptr<Object> MapEntityRegistryConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MapEntityRegistry>(context.World(), *this);
}

const TypeInfo& MapEntityRegistryConfig::StaticType() {
    using C = MapEntityRegistryConfig;
    // Built on the first call and shared afterwards. The Field strings are separate from the
    // members, so renaming a member leaves its registered name unchanged.
    static const TypeInfo& info = TypeInfo::Describe<C>("MapEntityRegistryConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BinSize", &C::BinSize)
                                      .Field("LengthSetting", &C::LengthSetting)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
