/*
 * Creates the ControlSource component from its rules and describes the rule fields by name for the
 * type system.
 */
#include "Veltor.Mods.Yarv2/Control/ControlSourceConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Yarv2/Control/ControlSource.h"

namespace Veltor::Yarv2 {

// The component receives this config's address, not a copy, so the config has to outlive it.
std::unique_ptr<Object> ControlSourceConfig::Create(EntityInitContext&) const {
    return std::make_unique<ControlSource>(*this);
}

const TypeInfo& ControlSourceConfig::StaticType() {
    using C = ControlSourceConfig;
    // The StateFlagNameField marker directly follows ControllingFlag, the field that holds a flag
    // name; a field inserted between them would separate the two.
    static const TypeInfo& info = TypeInfo::Describe<C>("ControlSourceConfig")
                                      .Base<Common::TwoConditionComponentConfig>()
                                      .Field("Armaments", &C::Armaments)
                                      .Field("ControllingFlag", &C::ControllingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ControlSounds", &C::ControlSounds)
                                      .Field("Capacity", &C::Capacity)
                                      .Field("DiscardOldest", &C::DiscardOldest)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
