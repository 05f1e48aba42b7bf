/*
 * Ties the configuration to its component: Create makes a DeathDetonation that works from this
 * same object, and StaticType describes the fields.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonationConfig.h"

#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonation.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> DeathDetonationConfig::Create(EntityInitContext&) const {
    return std::make_unique<DeathDetonation>(this);
}

const TypeInfo& DeathDetonationConfig::StaticType() {
    using C = DeathDetonationConfig;
    // The three fields are those declared in this class; Base links the description to that of
    // DeathBlastConfig.
    static const TypeInfo& info = TypeInfo::Describe<C>("DeathDetonationConfig")
                                      .Base<Common::DeathBlastConfig>()
                                      .Field("UseFirepowerModifiers", &C::UseFirepowerModifiers)
                                      .Field("CreditLinkedSource", &C::CreditLinkedSource)
                                      .Field("CreditCreator", &C::CreditCreator)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
