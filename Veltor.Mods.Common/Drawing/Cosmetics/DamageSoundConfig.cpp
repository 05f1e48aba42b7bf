/*
 * Builds the component from its configuration and describes the configuration's fields by name to
 * the type system.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSoundConfig.h"

#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSound.h"

namespace Veltor::Common {

std::unique_ptr<Object> DamageSoundConfig::Create(EntityInitContext&) const {
    return std::make_unique<DamageSound>(this);
}

// The static local is set up on the first call and shared by later ones. The quoted names are
// separate from the C++ members, so a field added to the class has to be listed here too.
const TypeInfo& DamageSoundConfig::StaticType() {
    using C = DamageSoundConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DamageSoundConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Sound", &C::Sound)
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Field("Volume", &C::Volume)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
