/*
 * Creates the ControlledEntity component from its rules and describes the rule fields by name for
 * the type system.
 */
#include "Veltor.Mods.Yarv2/Control/ControlledEntityConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"

namespace Veltor::Yarv2 {

// Hands over this config by reference, and the component passes on its address, so the config must
// live longer.
std::unique_ptr<Object> ControlledEntityConfig::Create(EntityInitContext&) const {
    return std::make_unique<ControlledEntity>(*this);
}

const TypeInfo& ControlledEntityConfig::StaticType() {
    using C = ControlledEntityConfig;
    // The flag-name marker belongs right behind ControlledFlag; ReleaseSounds and FallbackOwner
    // are plain fields.
    static const TypeInfo& info = TypeInfo::Describe<C>("ControlledEntityConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ControlledFlag", &C::ControlledFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ReleaseSounds", &C::ReleaseSounds)
                                      .Field("FallbackOwner", &C::FallbackOwner)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
