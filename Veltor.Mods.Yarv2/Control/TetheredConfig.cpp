/*
 * Creates the Tethered component from its settings and describes those settings to the type
 * system, so that data can fill them by name. The component is handed this config object itself.
 */
#include "Veltor.Mods.Yarv2/Control/TetheredConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Yarv2/Control/Tethered.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> TetheredConfig::Create(EntityInitContext&) const { return std::make_unique<Tethered>(*this); }

const TypeInfo& TetheredConfig::StaticType() {
    using C = TetheredConfig;
    // FieldMarker follows TetherFlag, the field that holds a state flag's name, so a new field
    // must not come between the two.
    static const TypeInfo& info = TypeInfo::Describe<C>("TetheredConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TetherFlag", &C::TetherFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("DropDamageTypes", &C::DropDamageTypes)
                                      .Field("HoverHeight", &C::HoverHeight)
                                      .Field("PullSpeed", &C::PullSpeed)
                                      .Field("PullSlack", &C::PullSlack)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
