/*
 * Builds the keeper component from its settings and describes both settings to the type system by
 * name and member pointer.
 */
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeperConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeper.h"

namespace Veltor::Common {

std::unique_ptr<Object> FrozenImageKeeperConfig::Create(EntityInitContext&) const {
    return std::make_unique<FrozenImageKeeper>(*this);
}

// The description is built on the first call and shared by all later ones; a setting without a
// Field entry here is not known to it by name.
const TypeInfo& FrozenImageKeeperConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FrozenImageKeeperConfig>("BitFlagComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AlwaysVisibleStances", &FrozenImageKeeperConfig::AlwaysVisibleStances)
                                      .Field("ImagesAtStart", &FrozenImageKeeperConfig::ImagesAtStart)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
