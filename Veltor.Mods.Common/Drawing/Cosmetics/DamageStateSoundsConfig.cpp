/*
 * Creates the damage state sound component and describes the two sound lists and the damage filter
 * to the type system.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSoundsConfig.h"

#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSounds.h"

namespace Veltor::Common {

std::unique_ptr<Object> DamageStateSoundsConfig::Create(EntityInitContext&) const {
    // The component keeps a pointer to this object and reads the lists at each event, not copies
    // of them.
    return std::make_unique<DamageStateSounds>(*this);
}

const TypeInfo& DamageStateSoundsConfig::StaticType() {
    using C = DamageStateSoundsConfig;
    // Derives from ComponentConfig directly, so there is no conditional base to describe.
    static const TypeInfo& info = TypeInfo::Describe<C>("DamageStateSoundsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("HeavyDamageSounds", &C::HeavyDamageSounds)
                                      .Field("KilledSounds", &C::KilledSounds)
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
