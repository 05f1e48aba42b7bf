/*
 * Builds a BitFlagComponent from its own settings and describes those settings, with two named
 * fields, to the type system.
 */
#include "Veltor.Mods.Common/Rendering/BitFlagComponentConfig.h"

#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Mods.Common/Rendering/BitFlagComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> BitFlagComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<BitFlagComponent>(*this);
}

// The description is built on the first call and kept by reference for later ones. Each quoted
// name is separate from its member pointer, so renaming a member alone leaves the text key as it
// was.
const TypeInfo& BitFlagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BitFlagComponentConfig>("BitFlagComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AlwaysVisibleStances", &BitFlagComponentConfig::AlwaysVisibleStances)
                                      .Field("ImagesAtStart", &BitFlagComponentConfig::ImagesAtStart)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
